#include "platform/profile_text.h"

#include <algorithm>

namespace brevantor::profile {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The capital of a Windows-1252 letter (the byte itself for anything else),
// as Windows maps the letters when it compares names.
constexpr unsigned char Upper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:  // s caron
    case 0x9C:  // oe
    case 0x9E:  // z caron
      return static_cast<unsigned char>(c - 0x10);
    case 0xFF:  // y diaeresis
      return 0x9F;
    case 0xF7:  // division sign, not a letter
      return c;
    default:
      break;
  }
  if (c >= 0xE0 && c <= 0xFE) return static_cast<unsigned char>(c - 0x20);
  return c;
}

}  // namespace

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return TrimTrailingBlanks(text);
}

bool SameName(std::string_view a, std::string_view b) {
  a = TrimBlanks(a);
  b = TrimBlanks(b);
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Upper1252(static_cast<unsigned char>(x)) ==
                  Upper1252(static_cast<unsigned char>(y));
         });
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

ProfileText::ProfileText(std::string_view bytes) : bytes_(bytes) {
  size_t begin = 0;
  while (begin < bytes_.size()) {
    size_t end = bytes_.find_first_of("\r\n", begin);
    size_t next;
    if (end == std::string_view::npos) {
      end = next = bytes_.size();
    } else {
      next = end + 1;
      if (bytes_[end] == '\r' && next < bytes_.size() && bytes_[next] == '\n') ++next;
      if (line_break_.empty()) line_break_.assign(bytes_.substr(end, next - end));
    }
    lines_.push_back(ParseLine(bytes_, begin, end, next));
    begin = next;
  }
  if (line_break_.empty()) line_break_ = "\r\n";
}

ProfileText::Line ProfileText::ParseLine(std::string_view bytes, size_t begin, size_t end,
                                         size_t next) {
  Line line{begin, end, next, Kind::kOther, {}, {}, end};
  const std::string_view content = TrimBlanks(bytes.substr(begin, end - begin));
  if (content.empty()) {
    line.kind = Kind::kBlank;
    return line;
  }
  if (content.front() == ';') {
    line.kind = Kind::kComment;
    return line;
  }
  if (content.front() == '[') {
    const size_t close = content.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = Kind::kSection;
      line.name = TrimBlanks(content.substr(1, close - 1));
      return line;
    }
  }
  const size_t equals = content.find('=');
  if (equals == std::string_view::npos) return line;  // no key: not listed, not readable
  line.kind = Kind::kKey;
  line.name = TrimBlanks(content.substr(0, equals));
  std::string_view rest = content.substr(equals + 1);
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  line.value = rest;  // the content is trimmed at its end already
  line.value_begin = static_cast<size_t>(rest.data() - bytes.data());
  return line;
}

std::optional<ProfileText::Span> ProfileText::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != Kind::kSection || !SameName(lines_[i].name, section)) continue;
    size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::kSection) ++end;
    return Span{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> ProfileText::FindKey(const Span& span, std::string_view key) const {
  for (size_t i = span.header + 1; i < span.end; ++i) {
    if (lines_[i].kind == Kind::kKey && SameName(lines_[i].name, key)) return i;
  }
  return std::nullopt;
}

std::string_view ProfileText::Content(const Line& line) const {
  return bytes_.substr(line.begin, line.end - line.begin);
}

std::vector<size_t> ProfileText::SectionLines(std::string_view section) const {
  std::vector<size_t> found;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection && SameName(lines_[i].name, section)) found.push_back(i);
  }
  return found;
}

std::vector<size_t> ProfileText::KeyLines(std::string_view section, std::string_view key) const {
  std::vector<size_t> found;
  const auto span = FindSection(section);
  if (!span) return found;
  for (size_t i = span->header + 1; i < span->end; ++i) {
    if (lines_[i].kind == Kind::kKey && SameName(lines_[i].name, key)) found.push_back(i);
  }
  return found;
}

std::optional<std::string_view> ProfileText::Value(std::string_view section,
                                                   std::string_view key) const {
  const auto span = FindSection(section);
  if (!span) return std::nullopt;
  const auto line = FindKey(*span, key);
  if (!line) return std::nullopt;
  return lines_[*line].value;
}

std::optional<std::vector<std::string_view>> ProfileText::KeyNames(std::string_view section) const {
  const auto span = FindSection(section);
  if (!span) return std::nullopt;
  std::vector<std::string_view> names;
  for (size_t i = span->header + 1; i < span->end; ++i) {
    if (lines_[i].kind == Kind::kKey) names.push_back(lines_[i].name);
  }
  return names;
}

std::vector<std::string_view> ProfileText::SectionNames() const {
  std::vector<std::string_view> names;
  for (const Line& line : lines_) {
    if (line.kind == Kind::kSection) names.push_back(line.name);
  }
  return names;
}

std::string ProfileText::InsertAfter(size_t after, std::string_view content) const {
  const Line& line = lines_[after];
  std::string result(bytes_.substr(0, line.next));
  if (line.next == line.end) result += line_break_;  // the last line had no line break
  result += content;
  result += line_break_;
  result += bytes_.substr(line.next);
  return result;
}

std::string ProfileText::WithValue(std::string_view section, std::string_view key,
                                   std::string_view value) const {
  const std::string key_line = std::string(TrimBlanks(key)) + "=" + std::string(value);
  const auto span = FindSection(section);
  if (!span) {
    std::string result(bytes_);
    if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += line_break_;
    result += "[";
    result += TrimBlanks(section);
    result += "]";
    result += line_break_;
    result += key_line;
    result += line_break_;
    return result;
  }
  if (const auto found = FindKey(*span, key)) {
    const Line& line = lines_[*found];
    std::string result(bytes_.substr(0, line.value_begin));
    result += value;
    result += bytes_.substr(line.end);
    return result;
  }
  size_t last = span->header;
  for (size_t i = span->header + 1; i < span->end; ++i) {
    if (lines_[i].kind != Kind::kBlank) last = i;
  }
  return InsertAfter(last, key_line);
}

std::string ProfileText::WithoutKey(std::string_view section, std::string_view key) const {
  const auto span = FindSection(section);
  if (!span) return std::string(bytes_);
  const auto found = FindKey(*span, key);
  if (!found) return std::string(bytes_);
  const Line& line = lines_[*found];
  return std::string(bytes_.substr(0, line.begin)) + std::string(bytes_.substr(line.next));
}

std::string ProfileText::WithoutSection(std::string_view section) const {
  const auto span = FindSection(section);
  if (!span) return std::string(bytes_);
  const size_t from = lines_[span->header].begin;
  const size_t to = span->end < lines_.size() ? lines_[span->end].begin : bytes_.size();
  return std::string(bytes_.substr(0, from)) + std::string(bytes_.substr(to));
}

}  // namespace brevantor::profile
