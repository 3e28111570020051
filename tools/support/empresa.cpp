#include "empresa.h"

#include <filesystem>

#include "plugin/passos.h"

namespace brevantor::ferramenta {
namespace {

bool EPassword(const ChaveConfiguracao& chave) {
  return chave.campo == &Solucao::Estado::msApiPassword ||
         chave.campo == &Solucao::Estado::msPasswordBD;
}

bool FicheiroExiste(const Text& ficheiro) {
  std::error_code erro;
  return std::filesystem::is_regular_file(std::filesystem::path(ToUtf8(ficheiro)), erro);
}

}  // namespace

Text MascararPassword(const Text& password) { return password.empty() ? Text() : u"********"; }

EmpresaAberta AbrirEmpresa(ComponentFactory& factory, const Text& sEmpresa) {
  EmpresaAberta e;
  e.empresa = sEmpresa;
  e.estado.msEmpresa = sEmpresa;
  try {
    const LocalizacaoConfiguracao local = LerConfiguracaoDaEmpresa(factory, e.estado);
    e.pasta_dorvane = local.pasta_dorvane;
    e.na_pasta_dorvane = local.na_pasta_dorvane;
    e.ficheiro = local.ficheiro;
    const Text a_ler = FicheiroALer(e.ficheiro, sEmpresa);
    e.ficheiro_existe = !a_ler.empty() && FicheiroExiste(a_ler);
    for (const ChaveConfiguracao& chave : ChavesConfiguracao()) {
      const Text& valor = e.estado.*chave.campo;
      e.valores.push_back(
          {chave.seccao, chave.chave, EPassword(chave) ? MascararPassword(valor) : valor});
    }
    e.aberta = LigarBaseDados(factory, e.estado, [&](const Text& sLigacao) {
      try {
        e.alvo = DescreverAlvo(sLigacao);
      } catch (const Failure&) {
        // The open fails with the reason.
      }
    });
    if (!e.aberta && a_ler.empty()) {
      e.falha = u"The company code names no configuration file, so no database was tried.";
    } else if (!e.aberta) {
      e.falha = u"The database did not open (the connection was refused).";
    }
  } catch (const Failure& falha) {
    e.falha = falha.Description();
  } catch (const std::exception& falha) {
    e.falha = SemSegredos(FromUtf8(falha.what()), Text(), e.estado.msPasswordBD);
  }
  return e;
}

FechoDaEmpresa::~FechoDaEmpresa() { DesligarBaseDados(empresa_.estado); }

}  // namespace brevantor::ferramenta
