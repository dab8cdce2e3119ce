#pragma once
// The wait for the outside transmitter's reply to a request handed over in
// its request folder. Each cycle raises aguardacancelamento, lowers
// esperaconcluida and waits through aguarda (the wait window "Aguarde
// Alguns Segundos", whose clock raises esperaconcluida a few seconds into
// the cycle); a cycle that ends without the reply hands the request over
// again when esperaconcluida is up or the transmitter left its error
// marker, which is deleted. The number of cycles is bounded.

#include <QString>
#include <functional>

namespace fiscal {

// The cycles waited for a reply before the user is told to try again.
inline constexpr int CiclosEsperaTransmissor = 10;

struct EsperaTransmissor {
  QString resposta;   // the reply expected in the reply folder
  QString marcaerro;  // the transmitter's error marker beside it
  int ciclos = CiclosEsperaTransmissor;
  int milissegundos = 12000;
};

enum class FimEspera {
  Resposta,      // the reply is there
  Esgotada,      // the cycles ran out without it
  Interrompida,  // handing the request over again failed
};

// Waits; `entrega` hands the request over again and returns false to
// stop waiting.
FimEspera esperatransmissor(const EsperaTransmissor& e, const std::function<bool()>& entrega);

}  // namespace fiscal
