#pragma once
// The outside service-invoice transmitter: requests are handed to it as
// files in its request folder and it answers into its reply folder under
// the request's name. The note form waits for that reply in cycles of the
// program's clock, a bounded number of them.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace fiscal {

// How long a reply is waited for: so many cycles of so many milliseconds.
struct EsperaTransmissor {
  int ciclos = 10;
  int milissegundos = 12000;
};

// The installation's bound: its number of cycles of 12 seconds.
EsperaTransmissor esperadotransmissor();

// What the user is told when the last cycle passed without a reply.
inline const QString SemRetornoTransmissor = QStringLiteral("Arquivo de Retorno não encontrado");
inline const QString TenteNovamente = QStringLiteral("Tente Novamente!!");

// Waits one cycle (common::aguarda), runs acadaciclo when given, then looks
// for the file; repeats while cycles remain. The reply's bytes once it
// exists (at most one byte past the XML reader's limit, so that an oversized
// reply is refused by the reader, never held whole), nothing after the last
// cycle. A file that exists but cannot be read counts as not there yet.
std::optional<QByteArray> aguardaretorno(const QString& arquivo, const EsperaTransmissor& espera,
                                         const std::function<void()>& acadaciclo = {});

// The bytes of a reply file, bounded as above; nothing when it cannot be read.
std::optional<QByteArray> leretorno(const QString& arquivo);

}  // namespace fiscal
