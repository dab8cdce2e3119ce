#pragma once
// The wait for the outside transmitter's reply to a request handed over in
// its request folder. Each cycle raises aguardacancelamento, lowers
// esperaconcluida and waits through aguarda (the wait window "Aguarde
// Alguns Segundos", whose clock raises esperaconcluida a few seconds into
// the cycle); a cycle that ends without the reply hands the request over
// again when esperaconcluida is up or the transmitter left its error
// marker, which is deleted. The number of cycles is the installation's
// bound.

#include <QString>
#include <functional>

#include "fiscal/nfse/transmissor_record.h"

namespace fiscal {

struct EsperaCancelamento {
  QString resposta;   // the reply expected in the reply folder
  QString marcaerro;  // the transmitter's error marker beside it
  EsperaTransmissor espera = esperadotransmissor();
};

enum class FimEspera {
  Resposta,      // the reply is there
  Esgotada,      // the cycles ran out without it
  Interrompida,  // handing the request over again failed
};

// Waits; `entrega` hands the request over again and returns false to
// stop waiting.
FimEspera esperatransmissor(const EsperaCancelamento& e, const std::function<bool()>& entrega);

}  // namespace fiscal
