/*
 * Prepares, checks and sends a notice by mail to a ";" list of addresses. Both recusaaviso and
 * enviaaviso take the list through enderecosdoaviso, so the addresses checked are the ones
 * recorded and sent to.
 */
#include "sales/due_notice_record.h"

#include "common/mail_address.h"
#include "mail/archive_writers.h"
#include "mail/outlook_mail.h"

namespace sales {

QString findFilename(const QString& caminho) {
  const qsizetype i = caminho.lastIndexOf(u'\\');
  return i < 0 ? QString() : caminho.mid(i + 1);
}

QString EmbeddImage1(const QString& html, const QStringList& imagens) {
  if (!html.contains(QLatin1String("<img"))) return html;
  QString r = html;
  for (const QString& src : imagens) {
    // "C:\fotos\logo.png" has its first backslash at 2, so the path starts at 0 and becomes
    // "logo.png". Sources without a backslash (-1), or with one at 0 or 1, leave no room for a
    // drive letter and are skipped.
    const qsizetype barra = src.indexOf(u'\\');
    if (barra < 2) continue;
    const QString local = src.mid(barra - 2);
    r.replace(local, findFilename(local));
  }
  return r;
}

QStringList enderecosdoaviso(const QString& destinatarios) {
  QStringList r;
  for (const QString& e : destinatarios.split(u';'))
    if (!e.trimmed().isEmpty()) r << e.trimmed();
  return r;
}

RecusaAviso recusaaviso(const QString& destinatarios, const QString& assunto) {
  const QStringList enderecos = enderecosdoaviso(destinatarios);
  if (enderecos.isEmpty() || !common::validaemails(enderecos.join(u';'))) return RecusaAviso::EmailInvalido;
  if (assunto.isEmpty()) return RecusaAviso::SemAssunto;
  return RecusaAviso::Nenhuma;
}

QStringList enviaaviso(const QString& destinatarios, const QString& assunto, const QString& corpo) {
  const QStringList enderecos = enderecosdoaviso(destinatarios);
  // Recorded before sending, because marcaenviado needs the rows this returns. A failed address
  // keeps its unsent row, and the loop still tries the rest.
  const mail::GravacaoEnviado gravado = mail::salvaemailenviado(enderecos.join(u';'), assunto, corpo, QString(), false);
  QStringList falhas;
  for (const QString& e : enderecos) {
    if (mail::enviaemailhtml(corpo, e, assunto, {}))
      mail::marcaenviado(gravado.linhas, e);
    else
      falhas << e;
  }
  return falhas;
}

}  // namespace sales
