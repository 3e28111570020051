// The text of an INI file as the Windows profile functions see it: lines,
// sections, keys and comments over the file's text in the ANSI code page, and
// the edits that a write or a delete makes. Every edit changes only the lines
// it must; all other bytes of the file stay as they were. The Linux profile
// functions are made of it, and a reader that must see a file the way the
// profile functions do (the support tool) lists its lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile_encoding.h"

namespace brevantor::profile {

// Whether two section or key names are the same name: blanks around them do
// not count, and letters compare without regard to case, the letters of
// Windows-1252 beyond ASCII included (š, œ, ž and ÿ with their capitals).
bool SameName(std::string_view a, std::string_view b);

// The text without the spaces and tabs at its start and end.
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);

// A value as a read returns it: one pair of matching quotation marks (double
// or single) around it is removed.
std::string_view StripQuotes(std::string_view value);

class ProfileText {
 public:
  enum class Kind { kBlank, kComment, kSection, kKey, kOther };
  // One line, split where the reads split them: at "\r\n", "\n" or a lone
  // "\r".
  struct Line {
    size_t begin;  // first byte of the line
    size_t end;    // end of its content, before the line break
    size_t next;   // first byte of the next line
    Kind kind;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed
    size_t value_begin;      // where the value's bytes start (keys)
  };

  // The view must outlive the object.
  explicit ProfileText(std::string_view bytes);

  // Every line in file order; line i is line number i + 1 of the file.
  const std::vector<Line>& Lines() const { return lines_; }
  // A line's bytes, without its line break.
  std::string_view Content(const Line& line) const;
  // The indexes of every header of that name, in file order: a read takes
  // the first.
  std::vector<size_t> SectionLines(std::string_view section) const;
  // The indexes of every key of that name in the first section of that
  // name, in file order: a read takes the first.
  std::vector<size_t> KeyLines(std::string_view section, std::string_view key) const;

  // The value of the first key of that name in the first section of that
  // name, trimmed; nothing when the section or the key is missing.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
  // The key names of the first section of that name, in file order; nothing
  // when the section is missing.
  std::optional<std::vector<std::string_view>> KeyNames(std::string_view section) const;
  // The names of all section headers, in file order.
  std::vector<std::string_view> SectionNames() const;

  // The bytes after giving the key the value: an existing key's value is
  // replaced in its line; a missing key gets a new line after the last
  // non-blank line of its section; a missing section is added at the end.
  std::string WithValue(std::string_view section, std::string_view key,
                        std::string_view value) const;
  // The bytes without the key's line (unchanged when there is no such key).
  std::string WithoutKey(std::string_view section, std::string_view key) const;
  // The bytes without the section: its header and every line up to the next
  // header (unchanged when there is no such section).
  std::string WithoutSection(std::string_view section) const;

 private:
  // Lines [header, end) of one section; header is the header line's index.
  struct Span {
    size_t header;
    size_t end;
  };

  static Line ParseLine(std::string_view bytes, size_t begin, size_t end, size_t next);
  std::optional<Span> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const Span& span, std::string_view key) const;
  // Inserts a new line after line `after`.
  std::string InsertAfter(size_t after, std::string_view content) const;

  std::string_view bytes_;
  std::vector<Line> lines_;
  std::string line_break_;
};

// A file's bytes as the A functions read them: the text they take from them
// (AnsiTextOfFile) and its lines.
class ProfileFileText {
 public:
  explicit ProfileFileText(std::string bytes)
      : text_(AnsiTextOfFile(std::move(bytes))), lines_(text_) {}
  ProfileFileText(const ProfileFileText&) = delete;
  ProfileFileText& operator=(const ProfileFileText&) = delete;

  const std::string& AnsiText() const { return text_; }
  const ProfileText& Lines() const { return lines_; }

 private:
  std::string text_;
  ProfileText lines_;  // over text_
};

}  // namespace brevantor::profile
