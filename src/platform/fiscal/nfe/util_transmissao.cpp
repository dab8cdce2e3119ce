#include "platform/fiscal/nfe/util.h"

// The transmission members; their documents and replies are being built.

namespace nfe {

QString Util::EnviaLoteNFe2G(const QString&, QString&, const QString&, const QString&, QString&, QString&, int& status,
                             QString& mensagem, QString&, QString&, QString&, const QString&, const QString&,
                             const QString&) {
  status = SemEndereco;
  mensagem = textodafalha(status);
  return {};
}

QString Util::BuscaRetornoLote2G(const QString&, int, QString&, const QString&, const QString&, const QString&, QString&,
                                 QString&, int& status, QString& mensagem, QString&, QString&, QString&, QString&,
                                 const QString&, const QString&, const QString&) {
  status = SemEndereco;
  mensagem = textodafalha(status);
  return {};
}

QString Util::CancelaEventoNFe2G(const QString&, int, const QString&, const QString&, QString&, QString&, int& status,
                                 QString& mensagem, const QString&, const QString&, const QString&, const QString&,
                                 QString&, QString&, const QString&, const QString&, const QString&) {
  status = SemEndereco;
  mensagem = textodafalha(status);
  return {};
}

int Util::ConsultaSituacaoNFe2G(const QString&, int, const QString&, const QString&, QString&, QString&,
                                QString& mensagem, const QString&, const QString&, const QString&, const QString&) {
  mensagem = textodafalha(SemEndereco);
  return SemEndereco;
}

QString Util::ConsultaNFeAssinada2G(const QString&, QString&, QString&, QString&, int& status, const QString&,
                                    QString& motivo, const QString&, const QString&, const QString&) {
  status = SemEndereco;
  motivo = textodafalha(status);
  return {};
}

QString Util::InutilizaNumeroNFe2G(const QString&, int, const QString&, const QString&, QString&, QString&, int& status,
                                   QString& mensagem, const QString&, const QString&, const QString&, const QString&,
                                   const QString&, const QString&, const QString&, const QString&, QString&, QString&,
                                   const QString&, const QString&, const QString&) {
  status = SemEndereco;
  mensagem = textodafalha(status);
  return {};
}

}  // namespace nfe
