#include "remote/slip_mail_record.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "mail/archive_pages.h"
#include "remote/brow.h"

namespace remote {

std::optional<QString> linkdoboleto(const QString& link) {
  const QString l = link.trimmed();
  const QString web = enderecoweb(l.contains(QLatin1String("://")) ? l : QStringLiteral("http://") + l);
  if (web.isEmpty()) return std::nullopt;
  return web;
}

std::optional<QString> htmlboleto(const MensagemBoleto& m) {
  const std::optional<QString> link = linkdoboleto(m.link);
  if (!link) return std::nullopt;
  QString h = QStringLiteral("<html><body>") + QStringLiteral("<B>Caro Cliente,</B><br><br><br>") +
              QStringLiteral("Estamos encaminhando o(s) Link(s) para os Boletos Bancarios referentes  <br><br>") +
              QStringLiteral("a Nota Fiscal: ") + m.nota.toHtmlEscaped();
  if (!m.pedido.isEmpty()) h += QStringLiteral(" e Referente ao Pedido: <b>") + m.pedido.toHtmlEscaped();
  h += QStringLiteral("</b><br><br>") + QStringLiteral("Para imprimi-lo(s) clique no link abaixo:") + QStringLiteral("<br><br>") +
       QStringLiteral("<a href=\"") + link->toHtmlEscaped() + QStringLiteral("\">") +
       QStringLiteral(" Clique Aqui para Imprimir </a><br><br>") +
       QStringLiteral("Para Maiores informações ou caso haja alguma dúvida, entre em contato conosco.") +
       QStringLiteral("<br><br><br>") + QStringLiteral("Atenciosamente.") + QStringLiteral("<br><br><br>") +
       m.nomeempresa.toHtmlEscaped() + QStringLiteral("</body></html>");
  return h;
}

std::optional<QString> arquivoboleto(const QString& usuario) {
  QString nome;
  for (const QChar c : usuario) {
    const char16_t u = c.unicode();
    const bool simples = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
    nome += simples ? c : QChar(u'_');
  }
  return mail::caminhoemdocumentos({QStringLiteral("boleto-") + nome + QStringLiteral(".htm")});
}

bool gravaboleto(const QString& arquivo, const QString& html) {
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray linha = html.toUtf8() + "\r\n";
  return f.write(linha) == linha.size() && f.commit();
}

}  // namespace remote
