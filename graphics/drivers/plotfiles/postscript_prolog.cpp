// The PostScript file's header comments, the prolog of the driver's own
// procedures, the page structure and the trailer; and the output helpers
// every part of the driver writes with.
//
// The texts are a file format: a change shows in every plot file written.
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/drivers/plotfiles/postscript_internal.h"
#include "graphics/kernel/driver_interface.h"

namespace vantel {

// --- Output helpers ------------------------------------------------------------------------------------

void ps_literal(PostScriptState& s, std::string_view text) {
    // A "^" itself can't be written through here, so text that may contain one has to go to the
    // output directly, as put_creator_text does.
    for (const char c : text) {
        if (c == '^') {
            // Two marks in a row, or a mark right after a line end, add nothing. Texts can
            // therefore both begin and end with "^" without leaving blank lines in the file.
            if (s.out.line() > 0) s.out.put('\n');
            s.out.set_line(0);
        } else {
            s.out.put(static_cast<unsigned char>(c));
        }
    }
}

void ps_line_end(PostScriptState& s) {
    // Unlike "^", this ends the line even when it is empty.
    s.out.put('\n');
    s.out.set_line(0);
}

namespace {

// The decimal digits of V (below 10^6 after the cut) into TEXT, from its end; the count.
int digits_of(unsigned v, char* end) {
    int n = 0;
    // The test comes after the digit so that zero gives "0" and not an empty text. END is moved in
    // this function's copy, so the caller finds the first digit at its own end minus the count.
    do {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
        ++n;
    } while (v > 0);
    return n;
}

void put_chars(PostScriptState& s, const char* text, int n) {
    for (int i = 0; i < n; ++i) s.out.put(static_cast<unsigned char>(text[i]));
}

}  // namespace

void ps_integer_bare(PostScriptState& s, long long value) {
    if (value < 0) s.out.put('-');
    // The negation is done in unsigned arithmetic, because negating the most negative value as
    // signed would overflow.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char text[8];
    // The last six digits are kept, without leading zeros: 1234567 is written as 234567 and
    // 1000005 as 5. This bounds the digits and lets the magnitude fit an unsigned for digits_of.
    const int n = digits_of(static_cast<unsigned>(magnitude % 1000000ULL), text + 8);
    put_chars(s, text + 8 - n, n);
}

void ps_integer(PostScriptState& s, long long value) {
    ps_integer_bare(s, value);
    s.out.put(' ');
}

void ps_real(PostScriptState& s, double value, int decimals) {
    static constexpr std::array<unsigned, 4> kScale{1, 10, 100, 1000};
    const unsigned per = kScale[static_cast<std::size_t>(std::clamp(decimals, 1, 3))];
    // |x| + half a unit of the last decimal, in units of that decimal; the
    // integer part keeps at most its last six digits.
    double v = (std::fabs(value) + 0.5 / per) * per;
    // Large values are cut before the conversion, since a double beyond the range of unsigned
    // can't be converted. With three decimals 12345678.5 becomes 12345678500.5, the remainder by
    // 10^9 is 345678500.5, and the text is "345678.5 ".
    if (!(v < 4.0e9)) v = std::fmod(std::min(v, 1.0e18), 1.0e6 * per);
    const auto units = static_cast<unsigned>(v);
    // Division by constants: this writer runs for every coordinate.
    const unsigned whole = per == 10 ? units / 10 : per == 100 ? units / 100 : units / 1000;
    // With three decimals 2.613 gives units 2613, so whole is 2 and fraction 613. A zero fraction
    // skips the block below, and 4.0 is written as "4 " without a point.
    unsigned fraction = units - whole * per;
    char text[16];
    // The number is built backwards from here; the last byte is kept for the blank that separates
    // it from the next operand.
    char* end = text + 15;
    int n = 0;
    if (fraction != 0) {
        int d = decimals;
        // Trailing zeros are dropped along with their decimals: 1.5 with two decimals has fraction
        // 50, which becomes 5 with one decimal left. The fraction is not zero here, so the loop
        // ends.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --d;
        }
        // The loop counts decimals instead of stopping at zero, so that zeros after the point
        // survive: 0.05 with two decimals has fraction 5 and d 2, which gives ".05".
        for (int i = 0; i < d; ++i) {
            *--end = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
            ++n;
        }
        *--end = '.';
        ++n;
    }
    n += digits_of(whole % 1000000u, end);
    // The first character is at text[15 - n], so the sign goes one before it. The sign follows the
    // value before rounding: -0.01 with one decimal is written as "-0 ".
    if (value < 0.0) text[14 - n] = '-', ++n;
    text[15] = ' ';
    // The count is one more than n to take in the blank, and the number goes out in a single put.
    s.out.put(std::string_view(text + 15 - n, static_cast<std::size_t>(n) + 1));
}

namespace {

// Built left to right, unlike the other number writers. Entry 1234 becomes "123.4 " with count 6,
// entry 50 becomes "5 " with count 2. The longest text has six characters, so it can't reach the
// count in byte 7.
constexpr std::array<PsTenthsText, kPsSmallTenths> small_tenths_texts() {
    std::array<PsTenthsText, kPsSmallTenths> table{};
    for (int m = 0; m < kPsSmallTenths; ++m) {
        PsTenthsText& text = table[static_cast<std::size_t>(m)];
        const int whole = m / 10;
        const int tenth = m % 10;
        std::size_t n = 0;
        if (whole >= 100) text[n++] = static_cast<char>('0' + whole / 100);
        // The test is on the whole part, not on the digit, so that an inner zero is kept: 105 is
        // written with its middle 0.
        if (whole >= 10) text[n++] = static_cast<char>('0' + whole / 10 % 10);
        text[n++] = static_cast<char>('0' + whole % 10);
        if (tenth != 0) {
            text[n++] = '.';
            text[n++] = static_cast<char>('0' + tenth);
        }
        text[n++] = ' ';
        // ps_put_small_tenths copies the seven bytes before this one whatever the length, then
        // moves on by this count; the bytes past the count are overwritten by what follows.
        text[7] = static_cast<char>(n);
    }
    return table;
}

}  // namespace

// constinit makes the compiler build the table, so it is ready even for code that runs during the
// start-up of other static objects.
constinit const std::array<PsTenthsText, kPsSmallTenths> ps_small_tenths = small_tenths_texts();

// The general path behind ps_tenths, taken from magnitude 10000 on or when the output gives no
// room. It must agree character for character with the table: -25 stores "5" and ".", then "2",
// then the sign, giving "-2.5 ".
void ps_tenths_any(PostScriptState& s, long tenths) {
    const unsigned long magnitude = tenths < 0 ? 0UL - static_cast<unsigned long>(tenths) : static_cast<unsigned long>(tenths);
    char text[16];
    char* end = text + 15;
    int n = 0;
    if (magnitude % 10 != 0) {
        *--end = static_cast<char>('0' + magnitude % 10);
        *--end = '.';
        n = 2;
    }
    // The same cut to six digits as in ps_real, so that both forms of a value have the same text.
    n += digits_of(static_cast<unsigned>((magnitude / 10) % 1000000UL), end);
    if (tenths < 0) text[14 - n] = '-', ++n;
    text[15] = ' ';
    s.out.put(std::string_view(text + 15 - n, static_cast<std::size_t>(n) + 1));
}

// The masks keep the low eight bits, so 26 gives "1a" and a larger value loses its upper bits. No
// blank follows, which lets bytes be written one after another inside a hex string.
void ps_hex(PostScriptState& s, int byte) {
    static constexpr std::string_view kHex = "0123456789abcdef";
    s.out.put(kHex[static_cast<std::size_t>((byte >> 4) & 15)]);
    s.out.put(kHex[static_cast<std::size_t>(byte & 15)]);
}

// VALUE must be 0 to 9. No blank follows, so the next literal has to bring its own, as " SlC "
// does in ps_start_page.
void ps_digit(PostScriptState& s, int value) { s.out.put('0' + value); }

// The three digits are written even when the leading ones are zero; a shorter escape could swallow
// a digit that follows it in the string. Code 233 becomes "\351".
void ps_octal(PostScriptState& s, int code) {
    s.out.put('\\');
    s.out.put('0' + ((code >> 6) & 7));
    s.out.put('0' + ((code >> 3) & 7));
    s.out.put('0' + (code & 7));
}

namespace {

void put_creator_text(PostScriptState& s, int kind) {
    std::string text(40, ' ');
    int length = 0;
    CRETXT(kind, text, length);
    // The reported length is clamped to the 40 characters provided. The text bypasses ps_literal,
    // so a "^" in it stays a character.
    s.out.put(std::string_view(text).substr(0, static_cast<std::size_t>(std::clamp(length, 0, 40))));
}

// The position of a name is its character code, with the "repeat" groups counting as 32 and 21
// places: /eacute stands at 233. The names must add up to 256, because Cfont installs this array
// as the Encoding of each font it makes.
constexpr std::array<std::string_view, 25> kEncoding{
    "/ISO-Latin-1 [ 32 {/.notdef} repeat",
    "/space /exclam /quotedbl /numbersign /dollar /percent /ampersand",
    "/quoteright /parenleft /parenright /asterisk /plus /comma /minus",
    "/period /slash /zero /one /two /three /four /five /six /seven /eight",
    "/nine /colon /semicolon /less /equal /greater /question /at /A /B /C /D",
    "/E /F /G /H /I /J /K /L /M /N /O /P /Q /R /S /T /U /V /W /X /Y /Z",
    "/bracketleft /backslash /bracketright /asciicircum /underscore",
    "/quoteleft /a /b /c /d /e /f /g /h /i /j /k /l /m /n /o /p /q  /r /s /t",
    "/u /v /w /x /y /z /braceleft /bar /braceright /asciitilde /.notdef",
    "/dotlessi /dieresis /ring /grave /acute /circumflex /tilde /macron",
    "/breve /dotaccent /cedilla 21 {/.notdef} repeat",
    "/space /exclamdown /cent /sterling /currency /yen /brokenbar /section",
    "/dieresis /copyright /ordfeminine /guillemotleft /logicalnot /hyphen",
    "/registered /macron /degree /plusminus /twosuperior /threesuperior",
    "/acute /mu /paragraph /bullet /cedilla /onesuperior /ordmasculine",
    "/guillemotright /onequarter /onehalf /threequarters /questiondown",
    "/Agrave /Aacute /Acircumflex /Atilde /Adieresis /Aring /AE /Ccedilla",
    "/Egrave /Eacute /Ecircumflex /Edieresis /Igrave /Iacute /Icircumflex",
    "/Idieresis /Eth /Ntilde /Ograve /Oacute /Ocircumflex /Otilde /Odieresis",
    "/multiply /Oslash /Ugrave /Uacute /Ucircumflex /Udieresis /Yacute /Thorn",
    "/germandbls /agrave /aacute /acircumflex /atilde /adieresis /aring /ae",
    "/ccedilla /egrave /eacute /ecircumflex /edieresis /igrave /iacute",
    "/icircumflex /idieresis /eth /ntilde /ograve /oacute /ocircumflex /otilde",
    "/odieresis /divide /oslash /ugrave /uacute /ucircumflex /udieresis /yacute",
    "/thorn /ydieresis ] def",
};

// The order is the file's numbering: Fpdf fetches a pattern from Ppat by its index from zero, so
// inserting an entry shifts the ones after it.
constexpr std::array<std::string_view, 26> kShadings{
    "<77afddaf77ffddff>", "<0777777707fffdff>", "<efd7bb6dbbd7effe>", "<70afdfaf70777777>",
    "<f7f7c1dd1cddc1f7>", "<e3ddbe7f7f7fbedd>", "<e7dbbd7ee7dbbd7e>", "<77bbddeeeeddbb77>",
    "<e0eeeeee0eeeeeee>", "<007f7f7f00f7f7f7>", "<eef5fbf7efdfbf5f>", "<77afdfeff7fbfdfa>",
    "<8850225088002200>", "<f8888888f8000200>", "<1028449244281001>", "<8f5020508f888888>",
    "<08083e22e3223e08>", "<1c22418080804122>", "<1824428118244281>", "<8844221111224488>",
    "<1f111111f1111111>", "<ff808080ff080808>", "<110a0408102040a0>", "<8850201008040205>",
    "<0000000000000000>", "<ffffffffffffffff>",
};

void write_header(PostScriptState& s) {
    ps_literal(s, "%!PS-Adobe-2.0 EPSF-1.2^%%Title: TAVO-F PostScript file^%%Creator: ");
    put_creator_text(s, 1);
    ps_literal(s, "^%%CreationDate: ");
    put_creator_text(s, 5);
    ps_literal(s, "^%%For: ");
    put_creator_text(s, 2);
    // Page count and bounding box are known only once everything is drawn. "(atend)" refers the
    // reader to the trailer, where ps_end_page writes both.
    ps_literal(s, "^%%Pages: (atend)^%%BoundingBox: (atend)^%%EndComments^");
}

void write_prolog(PostScriptState& s) {
    const bool c = s.colour;
    // The save taken here is undone by the restore in the trailer. 52 is the room in Tv$Dict; a
    // level 1 interpreter fails when a dictionary overflows, so new procedures have to be counted
    // against it, as with Pdict and Fdict below.
    ps_literal(s, "save/Tv$Ps exch def/Tv$Sta{Tv$Dict begin}def^/Tv$Dict 52 dict def Tv$Dict begin/Tv$End{end}def^");

    // PgSta takes a save and PgEnd restores it, so whatever a page defines or sets is gone at its
    // end. ps_start_page relies on this when it resets the written attributes.
    ps_literal(s, "/PgSta{/tvag save def ");
    ps_integer(s, s.left_margin);
    if (s.rotated) {
        // The origin moves to the upper left and the axes turn by -90 degrees: x then runs down
        // the sheet and y to the right. The bounding box in ps_end_page repeats this mapping and
        // must change with it.
        ps_integer(s, s.width + s.bottom_margin);
        ps_literal(s, "translate -90 rotate^");
    } else {
        ps_integer(s, s.bottom_margin);
        ps_literal(s, "translate^");
    }
    // 0.24 is 72/300, from points to device units.
    ps_literal(s, "0.24 dup scale}def/PgEnd{tvag restore");
    if (s.showpage) ps_literal(s, " showpage");
    ps_literal(s, "}def^");

    for (const std::string_view piece : kEncoding) {
        ps_literal(s, piece);
        ps_literal(s, "^");
    }

    ps_literal(s, "/Fdict ");
    // This size and the one of Gfont correspond to kPsFonts; Gfont maps a font number to its font
    // name.
    ps_integer(s, 20);
    ps_literal(s, "dict def/FdB{Fdict begin}def Fdict/Gfont ");
    ps_integer(s, 20);
    // Both font makers copy a font without its FID, which definefont supplies itself. Cfont puts
    // in the Latin-1 encoding. MfO makes an outline font by PaintType 2 and a StrokeWidth, and
    // raises the UniqueID by one so that cached filled glyphs aren't taken for outlines.
    ps_literal(s,
               "array put^/Sfont{FdB Gfont exch get findfont exch makefont setfont end}def^"
               "/Cfont{FdB/fnum exch def/nnam exch def/bfd exch findfont^def/nfd bfd maxlength dict def "
               "bfd{exch dup/FID ne{dup/Encoding^eq{exch dup length array copy nfd 3 1 roll put}"
               "{exch nfd 3 1 roll put}^ifelse}{pop pop}ifelse}forall nfd/FontName nnam put Gfont fnum "
               "nnam put^nfd/Encoding ISO-Latin-1 put nnam nfd definefont pop end}def^"
               "/MfO{FdB Gfont exch get findfont/bfd exch def/fnum exch def/nnam exch def^"
               "Gfont fnum nnam put/dlen bfd maxlength 1 add def bfd dup/UniqueID known^"
               "{/UniqueID get 1 add}{pop/dlen dlen 1 add def 1}ifelse/uniqid exch def^"
               "/nfd dlen dict def bfd{exch dup/FID ne{exch nfd 3 1 roll put}{pop pop}^"
               "ifelse}forall nfd/FontName nnam put nfd/PaintType 2 put nfd^"
               "/StrokeWidth 50 put nfd/UniqueID uniqid put nnam nfd definefont pop end}def^");

    // NxtP keeps the point after the shown text across the grestore, and Gtx2 and Gax2 continue
    // there, so they need a GtX or GaX before them. In GtxJ and GaxJ, XjF is the share of the text
    // width to shift left: 0.5 centres the text.
    ps_literal(s,
               "/NxtP{currentpoint /ynxt exch def /xnxt exch def grestore}def^"
               "/GtX{moveto gsave rotate show NxtP}def^"
               "/GaX{moveto gsave rotate 0 exch ashow NxtP}def^"
               "/Gtx2{gsave rotate xnxt ynxt moveto rotate show NxtP}def^"
               "/Gax2{gsave rotate xnxt ynxt moveto rotate 0 exch ashow NxtP}def^"
               "/GtxJ{moveto /XjF exch def gsave rotate dup stringwidth pop XjF mul^"
               "neg 0 rmoveto show grestore}def^"
               "/GaxJ{moveto /XjF exch def /XoF exch def gsave rotate dup stringwidth^"
               "pop XoF add XjF mul neg 0 rmoveto 0 exch ashow grestore}def^");

    ps_literal(s, "/SlW{setlinewidth}def/SlC{setlinecap}def/SmL{setmiterlimit}def^");
    // The two kinds of file define different operators, RGB with three operands and Gv with one,
    // so the colour orders written later must follow the same flag.
    ps_literal(s, c ? "/RGB{setrgbcolor}def^" : "/Gv{setgray}def^");
    // Ldef builds the dashes from the current line width, so the width has to be set first. For
    // type 3 with width 2 and siz 10 the result is [2 8]: a dash as long as the line is wide, then
    // the rest of the period.
    ps_literal(s,
               "/SlJ{setlinejoin}def/Lt1{[] 0 setdash}def^"
               "/Ldef{/siz exch def/wid currentlinewidth def^"
               "dup 3 eq{[wid dup siz exch sub]}{dup 4 eq{[siz]}^"
               "{dup 5 eq{[siz dup wid sub 0.5 mul dup wid exch]}^"
               "{dup 7 eq{[siz dup wid 2 mul sub 3 div dup wid exch 2 copy]}^"
               "{dup 8 eq{[siz 0.5 mul dup dup 0.5 mul exch dup 1.5 mul]}^"
               "{[siz 1.5 mul siz 0.5 mul]}^"
               "ifelse}ifelse}ifelse}ifelse}ifelse 0 setdash pop}def^");

    // The pairs are taken from the top of the stack, so the one written last is drawn first: "1 30
    // 0 0 40 2 TvV" goes by (0,40), then by (30,0). The flag lies below the pairs, and 1 finishes
    // the path; otherwise it stays open for the next piece.
    ps_literal(s,
               "/TvS{newpath moveto}def^/TvV{{rlineto}repeat 1 eq{stroke}if}def^"
               "/TvP{{rlineto}repeat 1 eq{closepath eofill}if}def^"
               "/TvR{rmoveto{rlineto}repeat 1 eq{stroke}if}def^"
               "/Tv2{{rmoveto 0 0 rlineto}repeat stroke}def^/TvE{stroke}def^"
               "/GcA{1 eq{newpath}if 0 eq{arc}{arcn}ifelse}def^");

    // The symbol number stays at the bottom of the stack through the nested tests and is popped at
    // the end. A number outside 0 to 7 falls to the last branch, the plus with a cross. The line
    // width is set after scaling, so it grows with the symbol.
    ps_literal(s,
               "/Mark{gsave [] 0 setdash^translate 2 div dup scale 0.2 SlW newpath^"
               " dup 0 eq{1 SlC 2.0 SlW 0 0 moveto 0 0 rlineto}^"
               "{dup 1 eq{ 0 2 moveto 2 -2 -2 -2 2{lineto}repeat closepath}^"
               "{dup 2 eq{ 0 -2 moveto -2 2 2 2 2{lineto}repeat closepath}^"
               "{dup 3 eq{ 0 -2 0 2 -2 0 2 0 2{moveto lineto}repeat}^"
               "{dup 4 eq{-2 -2 2 2 -2 2 2 -2 2{moveto lineto}repeat}^"
               "{dup 5 eq{-2 -2 moveto -2 2 2 2 2 -2 3{lineto}repeat closepath}^"
               "{dup 6 eq{-2 0 moveto 0 2 2 0 0 -2 3{lineto}repeat closepath}^"
               "{dup 7 eq{-1 -2 moveto -2 -1 -2 1 -1 2 1 2 2 1 2 -1 1 -2 7^"
               "{lineto}repeat closepath}^"
               "{0 -2 0 2 -2 0 2 0 -2 -2 2 2 -2 2 2 -2 4{moveto lineto}repeat}^"
               "ifelse}ifelse}ifelse}ifelse}ifelse}ifelse}ifelse}ifelse pop^"
               "stroke grestore}def^");

    // ClP opens a gsave and Pdict, which Fpdf and Fudf close with "end grestore"; it must be
    // followed by one of them.
    ps_literal(s, "/Pdict 32 dict def/PdB{Pdict begin}def^/ClP{closepath gsave eoclip PdB}def Pdict begin^/PxR 300 ");
    // Rounded to whole pixels per inch: a pixel_scale of 2 gives 150, and PxR becomes 300/150, two
    // device units a pixel.
    ps_integer(s, static_cast<long long>(300.0f / s.pixel_scale + 0.5f));
    ps_literal(s, "div def^/Ppat [");
    for (std::size_t i = 0; i < kShadings.size(); ++i) {
        ps_literal(s, kShadings[i]);
        if (i % 4 == 2 && i < 23) ps_literal(s, "^");
    }
    ps_literal(s, "] def^/PmX [8 0 0 1 0 0] def/UmX/ImX/SmX 3{matrix def}repeat^/Urp [");
    // No blank follows, so this digit joins the next literal to "15": three strings for each of
    // the five user patterns in colour, five strings in grey. Red starts at index 0, green at 5
    // and blue at 10.
    if (c) ps_literal(s, "1");
    ps_literal(s, "5{1024 string}repeat]def/Upl 5 array def");

    if (c) {
        ps_literal(s,
                   "^/rpat/gpat/bpat 3{1024 string def}repeat^/GiM{true 3 colorimage}def^"
                   "/ncr/ncg/ncb 3{1 def}repeat/lsr/lsg/lsb 3{0 def}repeat^"
                   "/UnP{/org exch def/ind 0 def/iin 0 def nx{bpat ind gpat ind rpat ind^");
        // UnP needs the same decoding step for each colour. Red comes first because its string
        // lies on top of the operand stack. A byte above 128 repeats the last value: 131 means
        // three more times. Others are 7-bit values widened to 8 bits: 127 becomes 255.
        for (const char letter : {'r', 'g', 'b'}) {
            std::string piece =
                "ncr 1 eq{org iin get/iin iin 1 add def dup 128 gt^{127 and/ncr exch def}"
                "{1 bitshift dup 128 gt{1 add}if/lsr exch def}^ifelse}{/ncr ncr 1 sub def}ifelse lsr put^";
            for (const std::string_view name : {"ncr", "lsr"}) {
                // Replaces the third letter of each name. For 'r' the text doesn't change, so the
                // search has to move past the match or it would find it forever.
                for (std::size_t at = piece.find(name); at != std::string::npos; at = piece.find(name, at + 1)) {
                    piece[at + 2] = letter;
                }
            }
            ps_literal(s, piece);
        }
        // This "end" closes Pdict, so the procedures from Fpdf on are defined in Tv$Dict. The grey
        // branch closes it in the same way.
        ps_literal(s, "/ind ind 1 add def}repeat}def end^");
    } else {
        ps_literal(s,
                   "/rpat 1024 string def^/GiM{image}def^"
                   "/UnP{/ind 0 def{dup 128 gt{127 and{rpat ind lst put/ind ind 1 add def}^"
                   "repeat}{1 bitshift dup 128 gt{1 add}if/lst exch def rpat ind lst put^"
                   "/ind ind 1 add def}ifelse}forall}def end^");
    }

    // Fpdf paints a row of tiles, each 8 pixels wide and ny high, stepping right by one tile; the
    // clip left by ClP trims them to the path. In colour it takes one pattern index for each of
    // red, green and blue.
    ps_literal(s, "/Fpdf{/ny exch def/ind exch def");
    if (c) ps_literal(s, "/idg exch def/idr exch def");
    ps_literal(s, "^PmX 3 ny put translate 8 PxR mul ny PxR mul scale{8 ny 1 PmX^");
    if (c) ps_literal(s, "Ppat idr get Ppat idg get^");
    ps_literal(s,
               "Ppat ind get GiM 1 0 translate}repeat end grestore}def^"
               "/Fudf{/ny exch def/nx exch def/ind exch def UmX 0 nx put UmX 3 ny neg put^"
               "translate nx PxR mul ny PxR mul scale");
    if (c) {
        // The offsets 10, 5 and 0 pick the strings of this pattern in Urp, cut to the length that
        // UdP stored in Upl. A pattern must therefore be sent by UdP before Fudf uses it.
        ps_literal(s, "/LeN Upl ind get def^/PbT 10/PgT 5/PrT 0 3{ind add Urp exch get 0 LeN getinterval def}repeat^");
    } else {
        ps_literal(s, "/PrT Urp ind get 0 Upl ind get^getinterval def");
    }
    ps_literal(s, "{nx ny 8 UmX PrT ");
    if (c) ps_literal(s, "PgT PbT ");
    ps_literal(s, "GiM 1 0 translate}repeat end grestore}def^");

    ps_literal(s, "/UdP{PdB/nx exch def UnP/ind exch def");
    if (c) {
        // cvs serves here to copy the unpacked bytes into the pattern's own string, since rpat,
        // gpat and bpat are overwritten by the next UnP.
        ps_literal(s, " 10 bpat 5 gpat 0 rpat^3{0 nx getinterval exch ind add Urp exch get cvs pop}repeat^");
    } else {
        ps_literal(s, "^rpat 0 nx getinterval Urp ind get cvs pop ");
    }
    ps_literal(s, "Upl ind nx put end}def^");

    // PxW places and scales its row itself and then puts back the matrix saved by PsS. PhS scales
    // once for the whole picture, and each PhP steps down by one row. PxE releases what PxS saved.
    ps_literal(s,
               "/PxS{/PwS save def PdB}def/PxE{end PwS restore}def^/PsS{PxS SmX currentmatrix pop}def^"
               "/PxW{/nx exch def UnP translate ImX 0 nx put^nx PxR mul PxR scale nx 1 8 ImX rpat ");
    if (c) ps_literal(s, "gpat bpat ");
    ps_literal(s, "GiM SmX setmatrix}def^/PhP{UnP nx 1 8 ImX rpat ");
    if (c) ps_literal(s, "gpat bpat ");
    ps_literal(s,
               "GiM 0 -1 translate}def^/PhS{PxS/nx exch def translate scale ImX 0 nx put}def^"
               "end^Tv$Sta^%%EndProlog^");
}

}  // namespace

void ps_write_header_and_prolog(PostScriptState& s) {
    write_header(s);
    write_prolog(s);
}

void ps_start_page(PostScriptState& s) {
    s.page_pending = false;
    ++s.pages;
    ps_literal(s, "%%Page: ? ");
    ps_integer_bare(s, s.pages);
    ps_literal(s, "^PgSta^");
    // Cap, join and miter limit are written outright, as the page starts without them; the
    // attributes reset below go out when next needed.
    ps_digit(s, s.cap);
    ps_literal(s, " SlC ");
    ps_digit(s, s.join);
    ps_literal(s, " SlJ ");
    ps_real(s, s.miter, 3);
    ps_literal(s, "SmL^");
    // Everything defined inside a page lives in the page's save level.
    s.line_width_written = -1.0f;
    s.pattern_scale_written = -1.0f;
    s.colour_written = -1;
    s.line_type_written = 999;
    s.font_defined.fill(false);
    // PgEnd also restores Upl, so a pattern's stored length is lost and the pattern has to be sent
    // again.
    for (PsUserPattern& p : s.patterns) p.sent = false;
    s.out.write_out();
}

void ps_end_page(PostScriptState& s, int argument) {
    // A page ended twice in a row is an empty page asked for: it is written.
    // Only the page that nothing reached before the end of the file is not.
    if (argument != 255) ps_begin_pending_page(s);
    // Still pending here means the file ends with nothing on the new page. Otherwise the path is
    // flushed first, because after PgEnd its drawing state is gone.
    if (!s.page_pending) {
        ps_flush(s);
        ps_literal(s, "PgEnd^");
    }
    if (argument != 255) {
        s.page_pending = true;
        s.out.write_out();
        return;
    }
    s.page_pending = false;
    ps_literal(s, "%%Trailer^Tv$End Tv$Ps restore^%%BoundingBox: ");
    std::array<long long, 4> box{};  // nothing drawn: an empty box, not an inverted one
    if (s.box_max_x >= s.box_min_x && s.box_max_y >= s.box_min_y) {
        const auto part = [](float v) { return static_cast<long long>(v * 0.24f); };
        const long long top = s.width + s.bottom_margin;
        if (s.rotated) {
            // Since x runs down the sheet, the largest x gives the lower edge. With width 800 and
            // bottom margin 25, top is 825, and x from 110 to 1010 gives 583 to 800.
            box = {s.left_margin + part(s.box_min_y), top - part(s.box_max_x),
                   s.left_margin + part(s.box_max_y) + 1, top - part(s.box_min_x) + 1};
        } else {
            // The conversion to points cuts fractions, and the added 1 keeps the upper edges
            // outside the drawing: with a left margin of 20, x from 110 to 1010 gives 46 to 263.
            box = {s.left_margin + part(s.box_min_x), s.bottom_margin + part(s.box_min_y),
                   s.left_margin + part(s.box_max_x) + 1, s.bottom_margin + part(s.box_max_y) + 1};
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) s.out.put(' ');
        ps_integer_bare(s, box[i]);
    }
    ps_literal(s, "^%%Pages: ");
    ps_integer_bare(s, s.pages);
    ps_literal(s, "^");
    s.out.write_out();
}

}  // namespace vantel
