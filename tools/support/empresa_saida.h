// The company's configuration and connection, as explain and check report
// them: for people, and as members of a JSON object.
#pragma once

#include <ostream>

#include "empresa.h"
#include "json.h"

namespace brevantor::ferramenta {

// com_valores: with the fifteen values read.
void EscreverConfiguracao(const EmpresaAberta& empresa, std::ostream& saida, bool com_valores);
void EscreverLigacao(const EmpresaAberta& empresa, std::ostream& saida);

// The members "configuration", and "connection", "database_opened",
// "refused".
void EscreverConfiguracaoJson(const EmpresaAberta& empresa, EscritorJson& json, bool com_valores);
void EscreverLigacaoJson(const EmpresaAberta& empresa, EscritorJson& json);

}  // namespace brevantor::ferramenta
