#include "avisos_configuracao.h"

#include <algorithm>
#include <optional>

#include "plugin/configuracao.h"
#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

// Windows-1252 from 0x80 to 0x9F; the other bytes are their Latin-1 code.
constexpr char16_t k1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

Text De1252(std::string_view bytes) {
  Text texto;
  for (unsigned char c : bytes) texto += c >= 0x80 && c < 0xA0 ? k1252[c - 0x80] : char16_t(c);
  return texto;
}

// A letter of Latin-1 in lower case and without its accent.
char16_t Base(char16_t c) {
  if (c >= u'A' && c <= u'Z') c += 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;
  static const std::u16string_view kAcentuadas = u"àáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
  static const std::u16string_view kBases = u"aaaaaaceeeeiiiinooooouuuuyy";
  const size_t i = kAcentuadas.find(c);
  return i == std::u16string_view::npos ? c : kBases[i];
}

bool MesmoNome(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x += 0x20;
    if (y >= u'A' && y <= u'Z') y += 0x20;
    if (x >= 0xC0 && x <= 0xDE && x != 0xD7) x += 0x20;
    if (y >= 0xC0 && y <= 0xDE && y != 0xD7) y += 0x20;
    if (x != y) return false;
  }
  return true;
}

bool SemAcentosIgual(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Base(a[i]) != Base(b[i])) return false;
  }
  return true;
}

// The bytes as UTF-8, when they hold a character beyond ASCII and are
// valid UTF-8.
std::optional<Text> ComoUtf8(std::string_view bytes) {
  bool alem_de_ascii = false;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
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

std::string_view SemBrancos(std::string_view t) {
  const size_t inicio = t.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) return {};
  return t.substr(inicio, t.find_last_not_of(" \t") - inicio + 1);
}

std::vector<Text> SeccoesLidas() {
  std::vector<Text> seccoes;
  for (const ChaveConfiguracao& chave : ChavesConfiguracao()) {
    if (seccoes.empty() || seccoes.back() != chave.seccao) seccoes.emplace_back(chave.seccao);
  }
  return seccoes;
}

std::string ChavesDaSeccao(const Text& seccao) {
  std::string chaves;
  for (const ChaveConfiguracao& chave : ChavesConfiguracao()) {
    if (chave.seccao != seccao) continue;
    chaves += (chaves.empty() ? "" : ", ") + ToUtf8(chave.chave);
  }
  return chaves;
}

class Verificacao {
 public:
  std::vector<AvisoConfiguracao> avisos;
  // The sections read, or warned of as misread.
  std::vector<Text> vistas;

  void Seccao(size_t linha, std::string_view nome_bytes) {
    const Text nome = De1252(nome_bytes);
    seccao_atual_.reset();
    for (const Text& lida : SeccoesLidas()) {
      if (MesmoNome(nome, lida)) {
        seccao_atual_ = lida;
        vistas.push_back(lida);
        return;
      }
    }
    const std::optional<Text> utf8 = ComoUtf8(nome_bytes);
    for (const Text& lida : SeccoesLidas()) {
      if (utf8 && MesmoNome(*utf8, lida)) {
        vistas.push_back(lida);
        AvisarSeccao(linha, lida,
                     "the section is written in UTF-8, but the plug-in reads the file as "
                     "Windows-1252 and sees " +
                         Aspas(u"[" + nome + u"]") + ", not [" + ToUtf8(lida) +
                         "]: " + ChavesDaSeccao(lida) + " read as empty");
        return;
      }
      if (SemAcentosIgual(nome, lida)) {
        vistas.push_back(lida);
        AvisarSeccao(linha, lida,
                     "the section " + Aspas(u"[" + nome + u"]") + " is not [" + ToUtf8(lida) +
                         "] (it differs in its accents): " + ChavesDaSeccao(lida) +
                         " read as empty");
        return;
      }
    }
  }

  void Chave(size_t linha, std::string_view nome_bytes, std::string_view valor_bytes) {
    if (!seccao_atual_ || *seccao_atual_ != u"Retificativos") return;
    const Text nome = De1252(nome_bytes);
    if (MesmoNome(nome, u"Documentos")) Lista(linha, De1252(valor_bytes), false);
    if (MesmoNome(nome, u"DocumentosPesquisa")) Lista(linha, De1252(valor_bytes), true);
  }

  void Avisar(size_t linha, std::string texto) {
    avisos.push_back({linha, std::move(texto), {}, {}});
  }
  void AvisarSeccao(size_t linha, const Text& seccao, std::string texto) {
    avisos.push_back({linha, std::move(texto), seccao, {}});
  }

 private:
  void Lista(size_t linha, const Text& valor, bool pesquisa) {
    const std::string nome = pesquisa ? "DocumentosPesquisa" : "Documentos";
    size_t inicio = 0;
    for (;;) {
      const size_t fim = valor.find(u';', inicio);
      const Text entrada = valor.substr(inicio, fim == Text::npos ? Text::npos : fim - inicio);
      if (fim == Text::npos && !entrada.empty() && pesquisa) {
        Avisar(linha, nome + ": the last entry " + Aspas(entrada) +
                          " has no \";\" after it, and the plug-in never searches it");
      }
      if (!entrada.empty()) Entrada(linha, nome, entrada, pesquisa);
      if (fim == Text::npos) return;
      inicio = fim + 1;
    }
  }

  void Entrada(size_t linha, const std::string& nome, const Text& entrada, bool pesquisa) {
    const size_t virgula = entrada.find(u',');
    if (virgula == Text::npos) {
      Avisar(linha, nome + ": the entry " + Aspas(entrada) + " has no \",\" " +
                        (pesquisa ? "before a series: every save of a listed document fails "
                                    "before any search (\"Subscript out of range\")"
                                  : "between type and series: no document matches it"));
      return;
    }
    auto tem_brancos = [](const Text& t) {
      return !t.empty() &&
             (t.front() == u' ' || t.back() == u' ' || t.front() == u'\t' || t.back() == u'\t');
    };
    const Text tipo = entrada.substr(0, virgula);
    const Text serie = entrada.substr(virgula + 1);
    if (tem_brancos(tipo) || tem_brancos(serie)) {
      Avisar(linha, nome + ": the entry " + Aspas(entrada) +
                        " has blanks around its type or series, which the plug-in keeps: " +
                        (pesquisa ? "it searches documents whose type and series hold them"
                                  : "no document matches it"));
    }
  }

  std::optional<Text> seccao_atual_;
};

}  // namespace

std::vector<AvisoConfiguracao> AvisosDaConfiguracao(std::string_view bytes) {
  Verificacao v;
  constexpr std::string_view kMarca = "\xEF\xBB\xBF";
  const bool com_marca = bytes.substr(0, 3) == kMarca;
  size_t linha = 0;
  bool utf8_avisado = false;
  for (size_t inicio = 0; inicio < bytes.size();) {
    size_t fim = bytes.find('\n', inicio);
    if (fim == std::string_view::npos) fim = bytes.size();
    std::string_view texto = bytes.substr(inicio, fim - inicio);
    inicio = fim + 1;
    ++linha;
    if (!texto.empty() && texto.back() == '\r') texto.remove_suffix(1);
    if (linha == 1 && com_marca) {
      v.Avisar(1,
               "the file begins with a UTF-8 byte-order mark, which the plug-in reads as "
               "three characters of this line: " +
                   std::string(SemBrancos(texto.substr(3)).substr(0, 1) == "["
                                   ? "the section on it is not found"
                                   : "a key on it is not found"));
      continue;
    }
    if (!utf8_avisado && ComoUtf8(texto)) {
      utf8_avisado = true;
      v.Avisar(linha,
               "the file is written in UTF-8, but the plug-in reads it as Windows-1252: "
               "every character beyond ASCII reads as two or three others (this line "
               "reads " +
                   Aspas(De1252(texto)) + ")");
    }
    const std::string_view limpo = SemBrancos(texto);
    if (limpo.empty() || limpo.front() == ';') continue;
    if (limpo.front() == '[') {
      const size_t fecho = limpo.find(']');
      if (fecho != std::string_view::npos) v.Seccao(linha, limpo.substr(1, fecho - 1));
      continue;
    }
    const size_t igual = limpo.find('=');
    if (igual == std::string_view::npos) continue;
    v.Chave(linha, SemBrancos(limpo.substr(0, igual)), SemBrancos(limpo.substr(igual + 1)));
  }
  const Text ligacao = u"Ligação";
  if (std::find(v.vistas.begin(), v.vistas.end(), ligacao) == v.vistas.end()) {
    v.avisos.push_back({0,
                        "there is no such section: " + ChavesDaSeccao(ligacao) +
                            " read as empty, and the plug-in opens no database it is meant to",
                        ligacao, Text()});
  }
  return v.avisos;
}

}  // namespace brevantor::ferramenta
