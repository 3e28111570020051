// Placeholder until the commands land.
#include "dal/dal_comandos.h"

namespace brevantor::DalComandos {
namespace {
thread_local std::shared_ptr<DalLigacao> goDal;
}
void ConnectionSet(std::shared_ptr<DalLigacao> oDal) { goDal = std::move(oDal); }
std::shared_ptr<DalLigacao> ComponenteDaThread() { return goDal; }
ComponenteEmUso::ComponenteEmUso(std::shared_ptr<DalLigacao>) : tinha_anterior_(false) {}
ComponenteEmUso::~ComponenteEmUso() = default;
std::shared_ptr<Recordset> HlpDb_DocGcCab(const Text&, int32_t, const Text&, int16_t) { return nullptr; }
void HlpDb_DocGcCabReferenceSet(const Text&, int32_t, const Text&, int16_t, const Text&, const Text&) {}
std::shared_ptr<Recordset> HlpDb_DocGcLin(const Text&, int32_t, const Text&, int16_t) { return nullptr; }
std::shared_ptr<Recordset> HlpDb_DocGcUltReferenceArtigo(const Text&, const Text&, const std::vector<ParPesquisa>&) { return nullptr; }
}  // namespace brevantor::DalComandos
