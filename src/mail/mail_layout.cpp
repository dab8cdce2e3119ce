#include "mail/mail_layout.h"

#include <cmath>

#include "mail/clssendmail.h"
#include "platform/day_zero.h"

namespace mail {

namespace {

QByteArray latin1(const QString& s) { return s.toLatin1(); }

// A display name's quoted header word, else the address in quotes; then
// the address in angle brackets.
QByteArray frase(const QString& endereco, const QString& nome) {
  const QString semquebras = codificacabecalho(endereco, false);
  const QString palavra = nome.trimmed().isEmpty() ? u'"' + semquebras + u'"' : codificacabecalho(nome, true);
  return latin1(palavra) + " <" + latin1(semquebras) + '>';
}

// One entry per address, each further one on a folded line.
QByteArray lista(const QStringList& enderecos, const QStringList& nomes) {
  QList<QByteArray> entradas;
  for (qsizetype i = 0; i < enderecos.size(); ++i) entradas << frase(enderecos[i], nomes.value(i));
  return entradas.join(",\r\n\t");
}

QString hex8(qint64 v) { return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

QString fronteira(const QDateTime& agora) {
  const qint64 fracao = std::llround((agora.time().msecsSinceStartOfDay() / 1000) / 86400.0 * 100000000.0);
  return QStringLiteral("----_=_NextPart_000_") + hex8(platform::DayZero.daysTo(agora.date())) + u'.' + hex8(fracao);
}

bool escrevemensagem(const LayoutMensagem& m, const SaidaMensagem& saida, QString& falha) {
  falha.clear();
  const bool mime = m.EncodeType == 0;
  const bool multipart = mime && !m.anexos.isEmpty();
  const QByteArray fronteira = latin1(m.fronteira);
  const QByteArray remetente = frase(m.from, m.FromDisplayName);
  QByteArray out;
  const auto linha = [&out](const QByteArray& l) { out += l + "\r\n"; };

  linha("Message-ID: <" + latin1(m.idmensagem) + '>');
  linha("From: " + remetente);
  linha("To: " + lista(m.para, m.nomespara));
  if (!m.cc.isEmpty()) linha("Cc: " + lista(m.cc, m.nomescc));
  linha("Subject: " + latin1(codificacabecalho(m.Subject, false)));
  if (!m.ReplyToAddress.isEmpty()) linha("Reply-to: <" + latin1(codificacabecalho(m.ReplyToAddress, false)) + '>');
  linha("Date: " + latin1(m.data));
  if (mime) {
    linha("MIME-Version: 1.0");
    if (m.prioridade != 3) {
      linha("X-Priority: " + QByteArray::number(m.prioridade));
      linha("X-MSMail-Priority: " + latin1(m.palavraprioridade));
    }
    if (m.Receipt) linha("Disposition-Notification-To: " + remetente);
    if (multipart) {
      linha(m.relacionado ? "Content-Type: multipart/related;" : "Content-Type: multipart/mixed;");
      linha("\tboundary=\"" + fronteira + '"');
      linha("");
      linha("This is a multi-part message in MIME format.");
      linha("");
      linha("--" + fronteira);
    }
    linha(m.AsHTML ? "Content-Type: text/html;" : "Content-Type: text/plain;");
    linha("\tcharset=\"iso-8859-1\"");
    linha(oitobits(m.Message) ? "Content-Transfer-Encoding: 8bit" : "Content-Transfer-Encoding: 7bit");
    if (m.AsHTML && !m.ContentBase.isEmpty()) linha("Content-Base: \"" + latin1(codificacabecalho(m.ContentBase, false)) + '"');
  }
  linha("");
  // The page declares the charset its header does: its bytes are Latin-1.
  linha(latin1(mime && m.AsHTML ? declaracharset(m.Message, QStringLiteral("iso-8859-1")) : m.Message));
  if (!m.anexos.isEmpty()) linha("");

  for (const AnexoEnvio& a : m.anexos) {
    if (saida.antesdoanexo) saida.antesdoanexo(a);
    const QByteArray nome = latin1(codificacabecalho(a.nome, false));
    if (mime) {
      linha("--" + fronteira);
      linha("Content-Type: " + latin1(clsSendMail::GetContentType(a.nome, QStringLiteral("application/octet-stream"))) + ';');
      linha("\tname=\"" + nome + '"');
      linha("Content-Transfer-Encoding: base64");
      linha("Content-Disposition: attachment;");
      linha("\tfilename=\"" + nome + '"');
      if (a.embutido && m.relacionado) linha("Content-ID: <" + nome + '>');
      linha("");
    } else {
      linha("begin 600 " + nome);
    }
    if (!saida.escreve(out)) return false;
    out.clear();
    if (!enviaanexo(a.caminho, mime ? 0 : 1, saida.escreve, falha)) return false;
    linha(mime ? "" : "end");
    if (saida.depoisdoanexo && !saida.depoisdoanexo()) return false;
  }
  if (multipart) linha("--" + fronteira + "--");
  return saida.escreve(out);
}

}  // namespace mail
