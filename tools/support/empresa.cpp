/*
 * Opens a company's database by the plug-in's own steps and keeps what each one found.
 * AbrirEmpresa gives Abrir two callbacks: the first stores the file, its warnings, the values and
 * the ODBC state; the second adds the connection's warnings and target, and relies on what the
 * first stored. A refusal and an exception both end as text in the result, while FechoDaEmpresa
 * does the closing.
 */
#include "empresa.h"

#include "avisos_ligacao.h"
#include "dal/odbc/odbc_inspection.h"
#include "platform/profile_file_bytes.h"
#include "platform/withheld_message.h"
#include "plugin/configuracao.h"

namespace brevantor::ferramenta {
namespace {

// The file's warning that it has no [Ligação] section, or misreads it,
// which says all that its keys' warnings would.
bool SeccaoLigacaoAvisada(const std::vector<AvisoConfiguracao>& avisos) {
  // An empty key marks a warning about the section as a whole; one about a single key does not
  // count here.
  for (const AvisoConfiguracao& aviso : avisos) {
    if (aviso.chave.empty() && aviso.seccao == u"Ligação") return true;
  }
  return false;
}

// Compares the field that receives the value, not the key's name, so a renamed key stays masked.
bool EPassword(const ChaveConfiguracao& chave) {
  return chave.campo == &Solucao::Estado::msApiPassword ||
         chave.campo == &Solucao::Estado::msPasswordBD;
}

}  // namespace

// The mask has one fixed length, so it does not tell the password's; an empty password stays
// empty, which shows that none is set.
Text MascararPassword(const Text& password) { return password.empty() ? Text() : u"********"; }

EmpresaAberta AbrirEmpresa(ComponentFactory& factory, const Text& sEmpresa) {
  EmpresaAberta e;
  e.empresa = sEmpresa;
  Text a_ler;
  try {
    e.ligacao = LigacaoDaEmpresa(factory);  // as the plug-in object's creation
    // Taken before Abrir runs: the callbacks read through this reference the values that Abrir has
    // filled in by then.
    const Solucao::Estado& estado = e.ligacao.EstadoAtual();
    ObservacaoAbertura observacao;
    observacao.configuracao_lida = [&](const LocalizacaoConfiguracao& local) {
      e.pasta_dorvane = local.pasta_dorvane;
      e.na_pasta_dorvane = local.na_pasta_dorvane;
      e.ficheiro = local.ficheiro;
      a_ler = FicheiroALer(e.ficheiro, sEmpresa);
      if (!a_ler.empty()) {
        // With no file to read this is skipped, and the state keeps its initial kMissing.
        ProfileFileBytes lido = ReadProfileFileBytes(a_ler);
        e.estado_ficheiro = lido.state;
        if (lido.state == ProfileFileState::kRead) e.avisos = AvisosDaConfiguracao(lido.bytes);
      }
      for (const ChaveConfiguracao& chave : ChavesConfiguracao()) {
        const Text& valor = estado.*chave.campo;
        const bool mascarado = EPassword(chave) && !valor.empty();
        e.valores.push_back(
            {chave.seccao, chave.chave, mascarado ? MascararPassword(valor) : valor, mascarado});
      }
      e.odbc = LerOdbcDaInstalacao();
    };
    observacao.ligacao_vista = [&](const Text& sLigacao) {
      // If the file was not read, or its section already has a warning, the empty values have
      // their cause told and more warnings would only repeat it.
      if (e.estado_ficheiro == ProfileFileState::kRead && !SeccaoLigacaoAvisada(e.avisos)) {
        for (AvisoConfiguracao& aviso :
             AvisosDaLigacao(estado.msServidor, estado.msBaseDados, e.odbc)) {
          e.avisos.push_back(std::move(aviso));
        }
      }
      // A failure to describe the target must not leave the callback, or it would end Abrir before
      // the open itself; alvo just stays empty.
      try {
        if (estado.moDal) e.alvo = DescreverAlvo(sLigacao, *estado.moDal);
      } catch (const Failure&) {
        // The open fails with the reason.
      }
    };
    e.ligacao.Abrir(factory, sEmpresa, Text(), e.aberta, observacao);
    // An empty a_ler separates an open that had no file to read from one that the database
    // refused.
    if (!e.aberta && a_ler.empty()) {
      e.falha = u"The company code names no configuration file, so no database was tried.";
    } else if (!e.aberta) {
      // Not every component offers an inspection; without one recusa stays empty and falha takes
      // the general text.
      const odbc::Inspection* inspecao = estado.moDal ? odbc::InspectionOf(*estado.moDal) : nullptr;
      e.recusa = inspecao ? inspecao->LastRefusal() : std::nullopt;
      e.falha = u"The database refused the connection: " +
                e.recusa.value_or(u"the data-access component gave no reason");
    }
  } catch (const Failure& falha) {
    e.falha = falha.Description();
    e.falha_mostrada = true;
  } catch (const std::exception& falha) {
    e.falha = WithholdSecrets(FromUtf8(falha.what()), e.ligacao.EstadoAtual().msPasswordBD);
    e.falha_mostrada = true;
  }
  return e;
}

// The guard holds a reference, so the EmpresaAberta must outlive it.
FechoDaEmpresa::~FechoDaEmpresa() { empresa_.ligacao.Fechar(); }

}  // namespace brevantor::ferramenta
