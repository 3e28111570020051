#include "avisos_configuracao.h"

#include <algorithm>
#include <cstdint>

#include "plugin/diagnostico_configuracao.h"
#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

std::string ChavesDaSeccao(const Text& seccao) {
  std::string chaves;
  for (const ChaveConfiguracao& chave : ChavesConfiguracao()) {
    if (chave.seccao != seccao) continue;
    chaves += (chaves.empty() ? "" : ", ") + ToUtf8(chave.chave);
  }
  return chaves;
}

class Avisos {
 public:
  std::vector<AvisoConfiguracao> avisos;

  void Avisar(size_t linha, std::string texto) {
    avisos.push_back({linha, std::move(texto), {}, {}});
  }
  void AvisarSeccao(size_t linha, const Text& seccao, std::string texto) {
    avisos.push_back({linha, std::move(texto), seccao, {}});
  }

  void Seccao(const SeccaoDiagnosticada& s) {
    const std::string nome = "[" + ToUtf8(s.seccao) + "]";
    const std::string lida = Aspas(u"[" + s.escrita + u"]");
    switch (s.leitura) {
      case LeituraSeccao::kLida:
        break;
      case LeituraSeccao::kEmUtf8:
        AvisarSeccao(s.linha, s.seccao,
                     "the section is written in UTF-8, but the plug-in reads the file as "
                     "Windows-1252 and sees " +
                         lida + ", not " + nome + ": " + ChavesDaSeccao(s.seccao) +
                         " read as empty");
        break;
      case LeituraSeccao::kOutrosAcentos:
        AvisarSeccao(s.linha, s.seccao,
                     "the section " + lida + " is not " + nome + " (it differs in its accents): " +
                         ChavesDaSeccao(s.seccao) + " read as empty");
        break;
      case LeituraSeccao::kEmFalta:
        if (s.seccao == u"Ligação") {
          avisos.push_back({0,
                            "there is no such section: " + ChavesDaSeccao(s.seccao) +
                                " read as empty, and the plug-in opens no database it is meant to",
                            s.seccao, Text()});
        }
        break;
    }
    for (size_t linha : s.repetidas) {
      Avisar(linha, "the section " + nome +
                        " comes again: the plug-in reads only the one on line " +
                        std::to_string(s.linha) + ", and none of the keys under this one");
    }
  }

  void Chave(const ChaveDiagnosticada& c) {
    for (size_t linha : c.repetidas) {
      Avisar(linha, ToUtf8(c.chave->chave) + " comes again in [" + ToUtf8(c.chave->seccao) +
                        "]: the plug-in reads only the one on line " + std::to_string(c.linha));
    }
  }

  void Lista(const ChaveDiagnosticada& c, bool pesquisa) {
    if (c.linha == 0) return;
    const std::string nome = ToUtf8(c.chave->chave);
    const Text& valor = c.valor;
    size_t inicio = 0;
    for (;;) {
      const size_t fim = valor.find(u';', inicio);
      const Text entrada = valor.substr(inicio, fim == Text::npos ? Text::npos : fim - inicio);
      if (fim == Text::npos && !entrada.empty() && pesquisa) {
        Avisar(c.linha, nome + ": the last entry " + Aspas(entrada) +
                            " has no \";\" after it, and the plug-in never searches it");
      }
      if (!entrada.empty()) Entrada(c.linha, nome, entrada, pesquisa);
      if (fim == Text::npos) return;
      inicio = fim + 1;
    }
  }

 private:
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
};

}  // namespace

std::vector<AvisoConfiguracao> AvisosDaConfiguracao(std::string_view bytes) {
  const DiagnosticoConfiguracao d = DiagnosticarConfiguracao(std::string(bytes));
  Avisos a;
  if (d.marca_utf8) {
    a.Avisar(1,
             "the file begins with a UTF-8 byte-order mark, which the plug-in reads as "
             "three characters of this line: " +
                 std::string(d.marca_antes_de_seccao ? "the section on it is not found"
                                                     : "a key on it is not found"));
  }
  if (d.linha_utf8 > 0) {
    a.Avisar(d.linha_utf8,
             "the file is written in UTF-8, but the plug-in reads it as Windows-1252: "
             "every character beyond ASCII reads as two or three others (this line "
             "reads " +
                 Aspas(d.linha_utf8_lida) + ")");
  }
  for (const SeccaoDiagnosticada& s : d.seccoes) a.Seccao(s);
  for (const ChaveDiagnosticada& c : d.chaves) a.Chave(c);
  a.Lista(d.Chave(u"Retificativos", u"Documentos"), false);
  a.Lista(d.Chave(u"Retificativos", u"DocumentosPesquisa"), true);
  // In the order of the file's lines; those of no line last.
  std::stable_sort(
      a.avisos.begin(), a.avisos.end(), [](const AvisoConfiguracao& x, const AvisoConfiguracao& y) {
        return (x.linha == 0 ? SIZE_MAX : x.linha) < (y.linha == 0 ? SIZE_MAX : y.linha);
      });
  return a.avisos;
}

}  // namespace brevantor::ferramenta
