/*
 * Explains what a read of the configuration file would find, without reading through cInifile: the
 * bytes are split once into profile lines, and each entry of ChavesConfiguracao() is looked up in
 * them. Names are compared in the ANSI form, as bytes, and turned into Text only for the report. A
 * section that is not found gets a second search for a header in UTF-8 or with other accents,
 * while a key that is not found is simply reported as missing.
 */
#include "plugin/diagnostico_configuracao.h"

#include <optional>
#include <stdexcept>

#include "inifile/cinifile.h"
#include "platform/code_page.h"
#include "platform/profile_text.h"

namespace brevantor {
namespace {

using Linhas = profile::ProfileText;

// The text written in UTF-8, when the bytes are valid UTF-8 and hold a
// character beyond ASCII.
std::optional<Text> ComoUtf8(std::string_view bytes) {
  bool alem_de_ascii = false;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // The lead byte gives the length of the sequence, and 0 marks a byte that cannot lead one. The
    // "ç" of "Ligação" in UTF-8 is C3 A7: C3 >> 5 is 6, so two bytes, and A7 >> 6 is 2, a
    // continuation. In code page 1252 it is E7, which asks for three bytes, but the E3 after it is
    // no continuation, so the text is refused.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > bytes.size()) return std::nullopt;
    for (size_t j = 1; j < n; ++j) {
      if ((static_cast<unsigned char>(bytes[i + j]) >> 6) != 2) return std::nullopt;
    }
    alem_de_ascii = alem_de_ascii || n > 1;
    i += n;
  }
  if (!alem_de_ascii) return std::nullopt;
  return FromUtf8(bytes);
}

// A letter of Latin-1 in lower case and without its accent.
char16_t Base(char16_t c) {
  if (c >= u'A' && c <= u'Z') c += 0x20;
  // Capitals lie 0x20 below their small letters, so "Ç" (C7) becomes "ç" (E7) and then "c". D7 is
  // the multiplication sign, which the shift would turn into the division sign. The two tables
  // below must stay aligned, position by position.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;
  static const std::u16string_view kAcentuadas = u"àáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
  static const std::u16string_view kBases = u"aaaaaaceeeeiiiinooooouuuuyy";
  const size_t i = kAcentuadas.find(c);
  return i == std::u16string_view::npos ? c : kBases[i];
}

bool SemAcentosIgual(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Base(a[i]) != Base(b[i])) return false;
  }
  return true;
}

// Turns indices from 0 into line numbers from 1, which is why Lines() is indexed with linha - 1
// below.
std::vector<size_t> Numeros(std::vector<size_t> indices) {
  for (size_t& i : indices) ++i;
  return indices;
}

// The plug-in's section, found as a read finds it or misspelt.
SeccaoDiagnosticada DiagnosticarSeccao(const Linhas& linhas, const Text& sSeccao) {
  SeccaoDiagnosticada d{sSeccao, LeituraSeccao::kEmFalta, 0, Text(), {}};
  const std::string nome = ToAnsi(sSeccao);
  std::vector<size_t> lidas = Numeros(linhas.SectionLines(nome));
  if (!lidas.empty()) {
    d.leitura = LeituraSeccao::kLida;
    d.linha = lidas.front();
    d.escrita = FromAnsi(linhas.Lines()[d.linha - 1].name);
    d.repetidas.assign(lidas.begin() + 1, lidas.end());
    return d;
  }
  // Reached only when no header matches, so a misspelt one never hides a good one; the first
  // misspelt header in the file is reported.
  for (size_t i = 0; i < linhas.Lines().size(); ++i) {
    const Linhas::Line& linha = linhas.Lines()[i];
    if (linha.kind != Linhas::Kind::kSection) continue;
    const Text escrita = FromAnsi(linha.name);
    const std::optional<Text> utf8 = ComoUtf8(linha.name);
    if (utf8 && profile::SameName(ToAnsi(*utf8), nome)) {
      d.leitura = LeituraSeccao::kEmUtf8;
    } else if (SemAcentosIgual(escrita, sSeccao)) {
      d.leitura = LeituraSeccao::kOutrosAcentos;
    } else {
      continue;
    }
    d.linha = i + 1;
    d.escrita = escrita;
    return d;
  }
  return d;
}

ChaveDiagnosticada DiagnosticarChave(const Linhas& linhas, const ChaveConfiguracao& chave) {
  // The pointer stays valid after the return because the entry belongs to the static table of
  // ChavesConfiguracao().
  ChaveDiagnosticada d{&chave, 0, Text(), {}};
  const std::vector<size_t> lidas =
      Numeros(linhas.KeyLines(ToAnsi(chave.seccao), ToAnsi(chave.chave)));
  if (lidas.empty()) return d;
  d.linha = lidas.front();
  // Quotes go before the cut, so they do not count towards the limit, which is in bytes of the
  // ANSI text.
  d.valor = FromAnsi(
      profile::StripQuotes(linhas.Lines()[d.linha - 1].value).substr(0, kIniValueCapacity - 1));
  d.repetidas.assign(lidas.begin() + 1, lidas.end());
  return d;
}

}  // namespace

const SeccaoDiagnosticada& DiagnosticoConfiguracao::Seccao(const Text& sSeccao) const {
  for (const SeccaoDiagnosticada& s : seccoes) {
    if (s.seccao == sSeccao) return s;
  }
  // Names must be spelt exactly as in the table, case included; one that is not there throws,
  // since there is no entry to refer to.
  throw std::out_of_range("no section of the configuration is named so");
}

const ChaveDiagnosticada& DiagnosticoConfiguracao::Chave(const Text& sSeccao,
                                                         const Text& sChave) const {
  for (const ChaveDiagnosticada& c : chaves) {
    if (c.chave->seccao == sSeccao && c.chave->chave == sChave) return c;
  }
  throw std::out_of_range("no key of the configuration is named so");
}

DiagnosticoConfiguracao DiagnosticarConfiguracao(std::string bytes) {
  DiagnosticoConfiguracao d;
  constexpr std::string_view kMarca = "\xEF\xBB\xBF";
  // Looked for before the bytes are moved into ficheiro.
  d.marca_utf8 = std::string_view(bytes).substr(0, kMarca.size()) == kMarca;
  const profile::ProfileFileText ficheiro(std::move(bytes));
  const Linhas& linhas = ficheiro.Lines();
  for (size_t i = 0; i < linhas.Lines().size(); ++i) {
    const std::string_view conteudo = linhas.Content(linhas.Lines()[i]);
    if (i == 0 && d.marca_utf8) {
      d.marca_antes_de_seccao =
          profile::TrimBlanks(conteudo.substr(kMarca.size())).starts_with('[');
      // The mark is itself UTF-8 beyond ASCII, so testing this line would always report it.
      continue;
    }
    if (ComoUtf8(conteudo)) {
      d.linha_utf8 = i + 1;
      d.linha_utf8_lida = FromAnsi(conteudo);
      break;
    }
  }
  for (const ChaveConfiguracao& chave : ChavesConfiguracao()) {
    // Relies on the table keeping the keys of a section together: its 15 keys give 4 sections, and
    // a section split in two would be diagnosed twice.
    if (d.seccoes.empty() || d.seccoes.back().seccao != chave.seccao) {
      d.seccoes.push_back(DiagnosticarSeccao(linhas, chave.seccao));
    }
    d.chaves.push_back(DiagnosticarChave(linhas, chave));
  }
  return d;
}

}  // namespace brevantor
