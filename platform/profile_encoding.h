// The encodings an INI file may be in, as the Windows profile functions tell
// them apart: a file that begins with the byte-order mark of UTF-16 little
// endian is Unicode text; any other file is in the ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace brevantor::profile {

bool IsUtf16LittleEndian(std::string_view bytes);

// The text of a UTF-16 little-endian file, after its byte-order mark, in the
// ANSI code page, as the A functions return it. A last odd byte is no
// character and is left out.
std::string AnsiFromUtf16LittleEndian(std::string_view bytes);

// The text that the A functions read in a file: a UTF-16 little-endian
// file's text in the ANSI code page, any other file's bytes as they stand.
std::string AnsiTextOfFile(std::string bytes);

}  // namespace brevantor::profile
