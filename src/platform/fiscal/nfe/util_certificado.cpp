#include <QCursor>
#include <QDir>
#include <exception>

#include "platform/fiscal/nfe/util.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"

// The certificate chooser and the certificates of the folder.

namespace nfe {

namespace {

QString validade(const Certificado& c) {
  return QStringLiteral("válido até %1").arg(c.validoate().toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
}

// The A1 files of the folder, by name.
QStringList arquivosa1(const QDir& pasta) {
  // Name filters match without regard to case unless asked otherwise.
  return pasta.entryList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")}, QDir::Files | QDir::Readable,
                         QDir::Name | QDir::IgnoreCase);
}

int escolhe(const Configuracao& configuracao, QString& nome, QString& mensagem) {
  const QDir pasta(configuracao.pastacertificado);
  const QStringList arquivos = configuracao.pastacertificado.isEmpty() ? QStringList() : arquivosa1(pasta);
  if (arquivos.isEmpty()) {
    mensagem = QStringLiteral("Nenhum certificado A1 (.pfx ou .p12) na pasta %1")
                   .arg(QDir::toNativeSeparators(configuracao.pastacertificado));
    return CertificadoAusente;
  }

  QStringList itens;
  for (const QString& a : arquivos) {
    const std::optional<Certificado> c = Certificados::daexecucao().aberto(pasta.absoluteFilePath(a));
    itens << (c ? QStringLiteral("%1 - %2 - %3").arg(a, c->assunto(), validade(*c)) : a);
  }
  const int i = ui::dialogs().popupMenu(itens, QCursor::pos());
  if (i < 0 || i >= arquivos.size()) {
    mensagem = textodafalha(ChooserCancelado);
    return ChooserCancelado;
  }

  const QString arquivo = arquivos.at(i);
  const QString caminho = pasta.absoluteFilePath(arquivo);
  const QDateTime agora = ui::clock().now();
  if (const std::optional<Certificado> c = Certificados::daexecucao().aberto(caminho)) {
    // Opened before in this run: no password again, but the run may have
    // outlived the validity.
    if (agora < c->validode() || agora > c->validoate()) {
      mensagem = QStringLiteral("%1: %2").arg(textodafalha(CertificadoVencido), validade(*c));
      return CertificadoVencido;
    }
    nome = arquivo;
    return CertificadoEscolhido;
  }

  QString senha =
      ui::dialogs().passwordBox(QStringLiteral("Senha do certificado %1:").arg(arquivo), QStringLiteral("Certificado"));
  if (senha.isEmpty()) {
    mensagem = textodafalha(ChooserCancelado);
    return ChooserCancelado;
  }
  const Certificado c = Certificado::abre(caminho, senha, agora);
  senha.fill(QChar(u'\0'));
  if (!c.aberto()) {
    mensagem = c.mensagem();
    return c.status() ? c.status() : CertificadoAusente;
  }
  Certificados::daexecucao().guarda(caminho, c);
  nome = arquivo;
  return CertificadoEscolhido;
}

}  // namespace

int Util::EscolheCertificado2G(QString& nome, QString& mensagem) {
  nome.clear();
  mensagem.clear();
  try {
    return escolhe(configuracao_, nome, mensagem);
  } catch (const std::exception& e) {
    nome.clear();
    mensagem = QStringLiteral("%1: %2").arg(textodafalha(CertificadoAusente), platform::errorText(e));
  } catch (...) {
    nome.clear();
    mensagem = textodafalha(CertificadoAusente);
  }
  return CertificadoAusente;
}

std::optional<Certificado> Util::certificadoaberto(const QString& nome, int& status, QString& mensagem) const {
  // A name as a box or a file gave it, blanks and line end around it.
  const QString arquivo = nome.trimmed();
  const std::optional<Certificado> c =
      arquivo.isEmpty() ? std::nullopt
                        : Certificados::daexecucao().aberto(QDir(configuracao_.pastacertificado).absoluteFilePath(arquivo));
  if (!c) {
    status = CertificadoAusente;
    mensagem = textodafalha(status);
  }
  return c;
}

}  // namespace nfe
