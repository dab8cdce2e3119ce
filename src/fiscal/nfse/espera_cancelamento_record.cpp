#include "fiscal/nfse/espera_cancelamento_record.h"

#include <QFile>
#include <QFileInfo>

#include "common/rpause.h"
#include "common/shared.h"

namespace fiscal {

FimEspera esperatransmissor(const EsperaCancelamento& e, const std::function<bool()>& entrega) {
  common::Shared& s = common::shared();
  const auto chegou = [&] { return QFileInfo(e.resposta).isFile(); };
  for (int ciclo = 1;; ++ciclo) {
    s.aguardacancelamento = true;
    s.esperaconcluida = false;
    common::aguarda(e.espera.milissegundos);
    if (chegou()) return FimEspera::Resposta;
    // A marker left by the transmitter is the failure of the request it
    // had: it goes, whatever the clock said, and the request goes again.
    bool denovo = s.esperaconcluida;
    if (QFileInfo(e.marcaerro).isFile()) {
      QFile::remove(e.marcaerro);
      denovo = true;
    }
    if (chegou()) return FimEspera::Resposta;
    if (ciclo >= e.espera.ciclos) return FimEspera::Esgotada;
    if (denovo && !entrega()) return FimEspera::Interrompida;
  }
}

}  // namespace fiscal
