// The picture module's options, kept for the run without a graphics window.
#include "picture/picture_options.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr std::size_t kViews = 7;
constexpr std::array<std::string_view, 2> kOrientations{"LANDSCAPE", "PORTRAIT"};
constexpr std::array<std::string_view, 6> kSizes{"A4", "A3", "A2", "A1", "A0", "A5"};

struct PictureOptions {
    std::array<float, 3> eye{};
    std::array<std::array<float, 3>, kViews> views{};
    int device = 0;
    int device_option = 0;
    int colours = 0;
    int colour_direction = 1;
    int automatic_scale = 1;
    int colour_plotting = 0;
    std::string_view orientation = kOrientations[0];
    std::string_view size = kSizes[0];
    int event_word1 = 0;
    int event_word2 = 0;
};

PictureOptions options;

std::array<float, 3>& view(int IVIEW) {
    if (IVIEW < 1 || IVIEW > static_cast<int>(kViews)) {
        MSGPUT("VIEW NUMBER OUT OF RANGE:");
        MSGIAP(1, IVIEW);
        SYSERR("PUTVEY");
    }
    return options.views[static_cast<std::size_t>(IVIEW - 1)];
}

void copy3(std::span<const float> from, std::span<float> to, std::size_t n) {
    for (std::size_t i = 0; i < to.size() && i < 3; ++i) to[i] = i < n && i < from.size() ? from[i] : 0.0f;
}

template <std::size_t M>
void give_names(const std::array<std::string_view, M>& list, std::string_view current,
                std::span<std::string> NAMES, int& N, int& IDEF, int NMAX) {
    N = std::max(0, std::min({static_cast<int>(M), NMAX, static_cast<int>(NAMES.size())}));
    IDEF = -1;
    for (int i = 0; i < N; ++i) {
        set_text(NAMES[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i)]);
        if (list[static_cast<std::size_t>(i)] == current) IDEF = i + 1;
    }
}

template <std::size_t M>
void choose(const std::array<std::string_view, M>& list, std::string_view wanted, std::string_view& current) {
    const std::string name = upper(stripped(wanted));
    if (name.empty()) return;
    for (std::string_view entry : list) {
        if (entry == name) current = entry;
    }
}

}  // namespace

void GETEYE(std::span<float> EYE) { copy3(options.eye, EYE, 3); }

void PUTEYE(std::span<const float> EYE) { copy3(EYE, options.eye, EYE.size()); }

void GETVEY(int IVIEW, std::span<float> EYE) { copy3(view(IVIEW), EYE, 3); }

void PUTVEY(int IVIEW, std::span<const float> EYE, int N) {
    copy3(EYE, view(IVIEW), static_cast<std::size_t>(std::clamp(N, 0, 3)));
}

void start_picture_device(int IDEV, int IOPTION) {
    options.device = IDEV;
    options.device_option = IOPTION;
}

int IGDEV() { return options.device; }

void INIDEV(int IDEV) { options.device = IDEV; }

void SETPDV(int IDEV) { options.device = IDEV; }

int picture_device_option() { return options.device_option; }

void NCOLSC(int N, int IDIR) {
    options.colours = std::clamp(N, 1, 19);
    options.colour_direction = IDIR == 1 ? 1 : -1;
}

void colour_scale(int& N, int& IDIR) {
    N = options.colours;
    IDIR = options.colour_direction;
}

void PUTASC(int IFLAG) { options.automatic_scale = IFLAG; }

int automatic_scale() { return options.automatic_scale; }

void PUTPCL(int ION) { options.colour_plotting = ION != 0 ? 1 : 0; }

int colour_plotting() { return options.colour_plotting; }

void GPIORI(std::span<std::string> NAMES, int& N, int& IDEF, int NMAX) {
    give_names(kOrientations, options.orientation, NAMES, N, IDEF, NMAX);
}

void GPISIZ(std::span<std::string> NAMES, int& N, int& IDEF, int NMAX) {
    give_names(kSizes, options.size, NAMES, N, IDEF, NMAX);
}

void PUTPSZ(std::string_view ORIENT, std::string_view SIZE) {
    // An orientation may be given by its first letter ("P" portrait).
    const std::string orient = upper(stripped(ORIENT));
    if (orient.size() == 1) {
        for (std::string_view entry : kOrientations) {
            if (entry.front() == orient.front()) options.orientation = entry;
        }
    } else {
        choose(kOrientations, orient, options.orientation);
    }
    choose(kSizes, SIZE, options.size);
}

void hardcopy_paper(std::string& ORIENT, std::string& SIZE) {
    set_text(ORIENT, options.orientation);
    set_text(SIZE, options.size);
}

void reset_event_loop_words() {
    options.event_word1 = 0;
    options.event_word2 = 0;
}

void event_loop_words(int& WORD1, int& WORD2) {
    WORD1 = options.event_word1;
    WORD2 = options.event_word2;
}

void reset_picture_options() { options = PictureOptions{}; }

}  // namespace vantel
