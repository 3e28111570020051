#include "plugin/listas_documentos.h"

#include "platform/error_numbers.h"

namespace brevantor {
namespace {

constexpr size_t kTamanhoMaximo = 60;

std::vector<Text> Dividir(const Text& texto, char16_t separador) {
  std::vector<Text> partes;
  size_t inicio = 0;
  for (;;) {
    auto pos = texto.find(separador, inicio);
    partes.push_back(texto.substr(inicio, pos - inicio));
    if (pos == Text::npos) return partes;
    inicio = pos + 1;
  }
}

// Whether entrada occurs in lista at the start or right after a ";".
bool EntradaInteira(const Text& lista, const Text& entrada) {
  for (auto pos = lista.find(entrada); pos != Text::npos; pos = lista.find(entrada, pos + 1)) {
    if (pos == 0 || lista[pos - 1] == u';') return true;
  }
  return false;
}

Text SemEspacosNasPontas(const Text& s) {
  auto inicio = s.find_first_not_of(u' ');
  if (inicio == Text::npos) return Text();
  return s.substr(inicio, s.find_last_not_of(u' ') - inicio + 1);
}

}  // namespace

std::optional<Text> EntradaDaLista(const Text& sDocumentos, const Text& sTipoDoc,
                                   const Text& sSerie) {
  Text entrada = sTipoDoc + u"," + SemEspacosNasPontas(sSerie) + u";";
  // No entry of the list holds a ";" of its own.
  if (entrada.find(u';') != entrada.size() - 1) return std::nullopt;
  if (!EntradaInteira(sDocumentos + u";", entrada)) return std::nullopt;
  return entrada;
}

bool DocumentoNaLista(const Text& sDocumentos, const Text& sTipoDoc, const Text& sSerie) {
  return EntradaDaLista(sDocumentos, sTipoDoc, sSerie).has_value();
}

std::vector<DalComandos::ParPesquisa> ParesDePesquisa(const Text& sDocumentosPesquisa) {
  std::vector<DalComandos::ParPesquisa> pares;
  std::vector<Text> elementos = Dividir(sDocumentosPesquisa, u';');
  elementos.pop_back();
  for (const Text& elemento : elementos) {
    if (elemento.empty()) continue;
    std::vector<Text> partes = Dividir(elemento, u',');
    if (partes.size() < 2) {
      throw Failure(error_number::kSubscriptOutOfRange, u"",
                    u"Subscript out of range: the entry \"" + elemento +
                        u"\" of DocumentosPesquisa has no series");
    }
    pares.emplace_back(partes[0], partes[1]);
  }
  return pares;
}

Text ItemDeReferencia(const Text& sTipoDoc, const Text& sSerie, const Text& sNumero,
                      const Text& sAno) {
  return sTipoDoc + u"-" + sSerie + u"-" + sNumero + u"-" + sAno + u";";
}

void JuntarItem(Text& sReferencia, const Text& sItem) {
  if (EntradaInteira(sReferencia, sItem)) return;
  sReferencia += sItem;
  if (sReferencia.size() > kTamanhoMaximo) sReferencia.resize(kTamanhoMaximo);
}

}  // namespace brevantor
