/*
 * Turns dates from text into year, month and day and back, and into automation dates. The day
 * count of Dias is the common ground: LerData checks a date by taking it there and back,
 * DiaSeguinte adds one to it, and DataComoVariant shifts its epoch.
 */
#include "datas.h"

#include <cstdio>

#include "platform/civil_date.h"

namespace brevantor::ferramenta {
namespace {

int64_t Dias(Data data) { return DaysFromCivil(data.ano, data.mes, data.dia); }

Data DoDia(int64_t dias) {
  const CivilDate civil = CivilFromDays(dias);
  return {static_cast<int>(civil.year), civil.month, civil.day};
}

}  // namespace

std::optional<Data> LerData(const std::string& texto) {
  // The length comes first, so that every index used below lies within the text.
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
  const Data data{numeros[0], static_cast<unsigned>(numeros[1]), static_cast<unsigned>(numeros[2])};
  // Four digits admit the year 0000, refused here, but cannot exceed 9999, so no upper limit is
  // tested.
  if (data.ano < 1 || data.mes < 1 || data.mes > 12 || data.dia < 1) return std::nullopt;
  // A day the calendar does not have (31 April) comes back as another.
  if (DoDia(Dias(data)) != data) return std::nullopt;
  return data;
}

Data DiaSeguinte(Data data) { return DoDia(Dias(data) + 1); }

// The count is of whole days, so the date carries no time of day.
Variant DataComoVariant(Data data) {
  return Variant::Date(static_cast<double>(Dias(data) + kAutomationEpochTo1970));
}

std::string TextoDaData(Data data) {
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d-%02u-%02u", data.ano, data.mes, data.dia);
  return texto;
}

}  // namespace brevantor::ferramenta
