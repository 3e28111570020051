// Rows of the host tables for the DB tests, inserted with bound parameters.
#pragma once

#include <string>

#include "db_environment.h"

namespace brevantor::db_test {

struct Cabecalho {
  Text tipo = u"FT";
  Text serie = u"1";
  int32_t numero = 1;
  int16_t ano = 2022;
  Text terceiro = u"C001";
  int16_t vias = 1;
  Text data = u"2022-03-15";
  Variant reference = Variant::Null();
  Variant reason = Variant::Null();
};

struct Linha {
  Text tipo = u"FT";
  Text serie = u"1";
  int32_t numero = 1;
  int16_t ano = 2022;
  int32_t ordem = 1;
  Text artigo = u"A1";
  int16_t anulada = 0;
};

void Inserir(const BaseDados& base, const Cabecalho& c);
void Inserir(const BaseDados& base, const Linha& l);

// A header and one live line of `artigo` in it.
void InserirDocumento(const BaseDados& base, const Cabecalho& c, const Text& artigo);

// A trigger that refuses every update of DOCGCCAB whose REASON becomes
// "RECUSAR", with the message "Documento bloqueado".
void CriarGatilhoRecusa(const BaseDados& base);

}  // namespace brevantor::db_test
