// Path mapping between the Windows file names the system uses and POSIX.
//
// File names reach the platform layer in Windows form (backslashes, drive
// letters) or POSIX form; posix_path turns either into a POSIX path and is
// applied once, where a file is opened or looked at. The directory that stands
// for the Windows directory (where .ini files live) is a setting of this layer.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// --- Mapping ---
// `path` without trailing blanks/NULs, backslashes turned into slashes and a
// drive prefix ("C:", any letter) replaced by the drive root: with a root set,
// "C:\orbik\etc" and "C:orbik\etc" both become "<root>/orbik/etc"; with the
// default empty root the letter and colon are simply dropped ("/orbik/etc",
// "orbik/etc"). Any other path only has its backslashes turned.
std::string posix_path(std::string_view path);

// --- Settings ---
// The directory that drive-letter paths are placed under ("" by default).
std::string drive_root();
void set_drive_root(std::string_view root);
// The directory that stands for the Windows directory: the one set last, else
// $VANTEL_WINDIR, else the current directory (absolute).
std::string windows_directory();
// Sets it; an empty text returns to the default.
void set_windows_directory(std::string_view directory);

}  // namespace vantel
