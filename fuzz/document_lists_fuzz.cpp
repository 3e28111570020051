// The rules of the two document lists and of the reference text, against a
// small model of them written here from scratch: the eligibility test, the
// search pairs, the reference item and the folding of items into a
// reference of at most 60 characters.
#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_text.h"
#include "platform/error_numbers.h"
#include "plugin/listas_documentos.h"

namespace {

using brevantor::Failure;
using brevantor::Text;
using brevantor::ToUtf8;
using brevantor::fuzz::RandomText;
using brevantor::fuzz::Require;
using Pairs = std::vector<brevantor::DalComandos::ParPesquisa>;

constexpr size_t kReferenceLength = 60;

// The list's entries: the pieces between ";" (a last piece that is not
// followed by ";" counts as an entry too).
std::vector<Text> Entries(const Text& list) {
  std::vector<Text> entries;
  Text entry;
  for (char16_t c : list) {
    if (c == u';') {
      entries.push_back(entry);
      entry.clear();
    } else {
      entry += c;
    }
  }
  if (!entry.empty()) entries.push_back(entry);
  return entries;
}

Text WithoutSpacesAtEnds(const Text& s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && s[begin] == u' ') ++begin;
  while (end > begin && s[end - 1] == u' ') --end;
  return s.substr(begin, end - begin);
}

// A document is listed when "type,series" is one whole entry of the list.
bool ModelListed(const Text& list, const Text& type, const Text& series) {
  const Text wanted = type + u"," + WithoutSpacesAtEnds(series);
  for (const Text& entry : Entries(list)) {
    if (entry == wanted) return true;
  }
  return false;
}

// The search pairs: only pieces followed by ";" count, empty ones are
// skipped, and each needs a ",": nothing when one lacks it.
std::optional<Pairs> ModelPairs(const Text& list) {
  Pairs pairs;
  size_t begin = 0;
  for (size_t end = list.find(u';'); end != Text::npos; end = list.find(u';', begin)) {
    const Text element = list.substr(begin, end - begin);
    begin = end + 1;
    if (element.empty()) continue;
    const size_t comma = element.find(u',');
    if (comma == Text::npos) return std::nullopt;
    const size_t second = element.find(u',', comma + 1);
    pairs.emplace_back(
        element.substr(0, comma),
        element.substr(comma + 1, second == Text::npos ? Text::npos : second - comma - 1));
  }
  return pairs;
}

// The reference as the items it was made of: an item is added unless it is
// one of them already; the text is their join cut to 60 characters, and once
// it is full nothing changes it.
class ModelReference {
 public:
  void Add(const Text& item) {
    if (text_.size() >= kReferenceLength) return;
    for (const Text& added : items_) {
      if (added == item) return;
    }
    items_.push_back(item);
    text_ += item;
    if (text_.size() > kReferenceLength) text_.resize(kReferenceLength);
  }
  const Text& Value() const { return text_; }

 private:
  std::vector<Text> items_;
  Text text_;
};

// Types and series as the host document brings them: mostly short, made of
// the characters that the rules look at.
Text Code(FuzzedDataProvider& input) {
  static constexpr std::u16string_view kAlphabet = u"FTNC12 ,;-";
  return RandomText(input, kAlphabet, 5);
}

// Types and series of the documents found: a search pair never holds ";"
// (the search list is split at it), so neither does a document found.
Text FoundCode(FuzzedDataProvider& input) {
  Text code = Code(input);
  std::erase(code, u';');
  return code;
}

std::string Quoted(const Text& s) { return "[" + ToUtf8(s) + "]"; }

void CheckListed(FuzzedDataProvider& input) {
  static constexpr std::u16string_view kAlphabet = u"FTNC12 ,;";
  const Text list = RandomText(input, kAlphabet, 40);
  const Text type = Code(input);
  const Text series = Code(input);
  Require(brevantor::DocumentoNaLista(list, type, series) == ModelListed(list, type, series),
          "a document is listed when it is a whole entry of the list", [&] {
            return "list " + Quoted(list) + " type " + Quoted(type) + " series " + Quoted(series);
          });
}

void CheckPairs(FuzzedDataProvider& input) {
  static constexpr std::u16string_view kAlphabet = u"FA1 ,;;";
  const Text list = RandomText(input, kAlphabet, 40);
  const std::optional<Pairs> expected = ModelPairs(list);
  const auto details = [&] { return "list " + Quoted(list); };
  try {
    const Pairs pairs = brevantor::ParesDePesquisa(list);
    Require(expected.has_value(), "an element without \",\" is a failure", details);
    Require(pairs == *expected, "the search pairs are the elements followed by \";\"", details);
  } catch (const Failure& failure) {
    Require(!expected.has_value(), "only an element without \",\" is a failure", details);
    Require(failure.Number() == brevantor::error_number::kSubscriptOutOfRange,
            "an element without \",\" is a subscript out of range", details);
  }
}

void CheckReference(FuzzedDataProvider& input) {
  ModelReference model;
  Text reference;
  // A few documents, found again and again by the lines.
  std::vector<Text> found;
  const size_t documents = input.ConsumeIntegralInRange<size_t>(1, 6);
  for (size_t i = 0; i < documents; ++i) {
    const Text type = FoundCode(input);
    const Text series = FoundCode(input);
    const Text number = brevantor::FromUtf8(std::to_string(input.ConsumeIntegral<int32_t>()));
    const Text year = brevantor::FromUtf8(std::to_string(input.ConsumeIntegral<int16_t>()));
    const Text item = brevantor::ItemDeReferencia(type, series, number, year);
    Require(item == type + u"-" + series + u"-" + number + u"-" + year + u";",
            "an item is type-series-number-year;", [&] { return "item " + Quoted(item); });
    found.push_back(item);
  }
  std::string added;
  for (int line = 0; line < 64 && input.remaining_bytes() > 0; ++line) {
    const Text& item = found[input.ConsumeIntegral<uint8_t>() % found.size()];
    added += Quoted(item);
    brevantor::JuntarItem(reference, item);
    model.Add(item);
    Require(reference == model.Value(),
            "an item is added unless it is there, and the reference keeps to 60 characters", [&] {
              return "items " + added + "\nreference " + Quoted(reference) + "\nexpected  " +
                     Quoted(model.Value());
            });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
      CheckListed(input);
      break;
    case 1:
      CheckPairs(input);
      break;
    default:
      CheckReference(input);
      break;
  }
  return 0;
}
