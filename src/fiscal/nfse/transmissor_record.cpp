/*
 * Polls for a reply file and reads it with a size bound. aguardaretorno sleeps first and looks
 * afterwards, so even a file already present is returned only after one cycle.
 */
#include "fiscal/nfse/transmissor_record.h"

#include <QFile>
#include <QFileInfo>

#include "common/installation.h"
#include "common/rpause.h"
#include "platform/xml/document.h"

namespace fiscal {

EsperaTransmissor esperadotransmissor() { return {common::instalacao().esperastransmissor, 12000}; }

std::optional<QByteArray> leretorno(const QString& arquivo) {
  if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) return std::nullopt;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.read(xml::Document::DefaultLimit + 1);
}

std::optional<QByteArray> aguardaretorno(const QString& arquivo, const EsperaTransmissor& espera,
                                         const std::function<void()>& acadaciclo) {
  // With 10 cycles of 12000 ms the wait lasts about two minutes; zero cycles return nothing
  // without looking.
  for (int ciclo = 0; ciclo < espera.ciclos; ++ciclo) {
    common::aguarda(espera.milissegundos);
    if (acadaciclo) acadaciclo();
    if (std::optional<QByteArray> lido = leretorno(arquivo)) return lido;
  }
  return std::nullopt;
}

}  // namespace fiscal
