#include <QDir>

#include "platform/fiscal/nfe/util.h"

// The certificate chooser and the certificates of the folder.

namespace nfe {

int Util::EscolheCertificado2G(QString& nome, QString& mensagem) {
  nome.clear();
  mensagem = textodafalha(ChooserCancelado);
  return ChooserCancelado;
}

std::optional<Certificado> Util::certificadoaberto(const QString& nome, int& status, QString& mensagem) const {
  const std::optional<Certificado> c =
      nome.isEmpty() ? std::nullopt : Certificados::daexecucao().aberto(QDir(configuracao_.pastacertificado).absoluteFilePath(nome));
  if (!c) {
    status = CertificadoAusente;
    mensagem = textodafalha(status);
  }
  return c;
}

}  // namespace nfe
