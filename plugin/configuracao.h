// The company's configuration file: where it lies, which file is read, and
// its keys read into the plug-in's state; the plug-in's own steps, which the
// support tool runs as well.
#pragma once

#include <vector>

#include "platform/components.h"
#include "plugin/solucao.h"

namespace brevantor {

// Where the configuration file of a company lies: the base folder followed
// by "dorvane" when that folder exists, otherwise the library's own folder.
struct LocalizacaoConfiguracao {
  Text ficheiro;
  Text pasta_dorvane;  // the base folder followed by "dorvane"
  bool na_pasta_dorvane = false;
};
LocalizacaoConfiguracao LocalizarConfiguracao(ComponentFactory& factory, const Text& sEmpresa);

// pLerConfiguracao: the configuration file of the state's company located,
// its path stored in msFicheiroConfig and every key of the table read into
// the state. A failure passes to the caller.
LocalizacaoConfiguracao LerConfiguracaoDaEmpresa(ComponentFactory& factory,
                                                 Solucao::Estado& estado);

// A key of the configuration file and the state field it fills, in the order
// of reading.
struct ChaveConfiguracao {
  const char16_t* seccao;
  const char16_t* chave;
  Text Solucao::Estado::*campo;
};
const std::vector<ChaveConfiguracao>& ChavesConfiguracao();

// The file that a company's configuration is read from, by every reader of
// it (the plug-in's keys, the connection settings, the support tool): the
// composed path, or the empty text when the company code could name another
// file than "KAVEN." + code of the configuration folder (it holds "/", "\",
// ":" or a NUL, or ends in "." or a blank) or the path is too long to name a
// file. The empty text names no file: everything reads as missing.
Text FicheiroALer(const Text& sFicheiroConfig, const Text& sEmpresa);

// Reads every key of the table from the file into the state; a file that
// FicheiroALer refuses reads as missing.
void LerConfiguracao(const Text& sFicheiro, const Text& sEmpresa, Solucao::Estado& estado);

}  // namespace brevantor
