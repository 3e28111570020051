#include "datas.h"

#include <cstdio>

#include "dal/odbc/odbc_result.h"

namespace brevantor::ferramenta {
namespace {

bool Bissexto(int ano) { return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0; }

unsigned DiasDoMes(int ano, unsigned mes) {
  static constexpr unsigned kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return mes == 2 && Bissexto(ano) ? 29 : kDias[mes - 1];
}

}  // namespace

std::optional<Data> LerData(const std::string& texto) {
  if (texto.size() != 10 || texto[4] != '-' || texto[7] != '-') return std::nullopt;
  int numeros[3] = {0, 0, 0};
  const size_t inicios[3] = {0, 5, 8};
  const size_t tamanhos[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    for (size_t j = inicios[i]; j < inicios[i] + tamanhos[i]; ++j) {
      if (texto[j] < '0' || texto[j] > '9') return std::nullopt;
      numeros[i] = numeros[i] * 10 + (texto[j] - '0');
    }
  }
  Data data{numeros[0], static_cast<unsigned>(numeros[1]), static_cast<unsigned>(numeros[2])};
  if (data.ano < 1 || data.mes < 1 || data.mes > 12) return std::nullopt;
  if (data.dia < 1 || data.dia > DiasDoMes(data.ano, data.mes)) return std::nullopt;
  return data;
}

Data DiaSeguinte(Data data) {
  if (++data.dia > DiasDoMes(data.ano, data.mes)) {
    data.dia = 1;
    if (++data.mes > 12) {
      data.mes = 1;
      ++data.ano;
    }
  }
  return data;
}

Variant DataComoVariant(Data data) {
  return Variant::Date(odbc::AutomationDate(data.ano, data.mes, data.dia, 0, 0, 0, 0));
}

std::string TextoDaData(Data data) {
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d-%02u-%02u", data.ano, data.mes, data.dia);
  return texto;
}

}  // namespace brevantor::ferramenta
