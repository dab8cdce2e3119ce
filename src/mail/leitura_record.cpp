#include "mail/leitura_record.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include "common/keys.h"
#include "mail/archive_pages.h"
#include "mail/archive_writers.h"
#include "mail/bloqueio_record.h"
#include "mail/mail_state.h"
#include "mail/uidl.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/mailbox/message_reader.h"
#include "platform/ui/clock.h"

namespace mail {
namespace {

// Runs a lookup; a failing one answers nothing.
template <typename F>
auto semfalha(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

QByteArray cabecalho(const QByteArray& bloco, const QByteArray& nome) {
  // The header block ends at the first empty line, with or without CR.
  const qsizetype crlf = bloco.indexOf("\n\r\n"), lf = bloco.indexOf("\n\n");
  const qsizetype fim = crlf < 0 ? lf : lf < 0 ? crlf : std::min(crlf, lf);
  const QList<QByteArray> linhas = (fim >= 0 ? bloco.left(fim) : bloco).split('\n');
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    if (!linhas[i].toLower().startsWith(nome.toLower() + ':')) continue;
    QByteArray v = linhas[i].mid(nome.size() + 1).trimmed();
    while (i + 1 < linhas.size() && (linhas[i + 1].startsWith(' ') || linhas[i + 1].startsWith('\t'))) v += ' ' + linhas[++i].trimmed();
    return v;
  }
  return {};
}

QDateTime datadamensagem(const mailbox::Message& m) {
  if (m.date.isValid()) return m.date;
  if (m.received.isValid()) return m.received;
  return ui::clock().now();
}

QByteArray idmensagem(const QByteArray& valor) {
  QByteArray id;
  int comentario = 0;                  // the depth of the comment the scan is in
  bool aspas = false, literal = false;  // in a quoted string, in a domain literal
  qsizetype abre = -1, fecha = -1;      // the first "<" and the ">" after it, in `id`
  for (qsizetype i = 0; i < valor.size(); ++i) {
    const char c = valor[i];
    if (comentario > 0) {
      if (c == '\\')
        ++i;  // a quoted pair: the character after it is no delimiter
      else if (c == '(')
        ++comentario;
      else if (c == ')')
        --comentario;
      continue;
    }
    if (aspas) {
      id += c;
      if (c == '\\' && i + 1 < valor.size())
        id += valor[++i];
      else if (c == '"')
        aspas = false;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;  // folding and blanks between the parts
    if (literal) {
      id += c;
      if (c == ']') literal = false;
      continue;
    }
    if (c == '(') {
      comentario = 1;
      continue;
    }
    if (c == '"') aspas = true;
    if (c == '[') literal = true;
    if (c == '<' && abre < 0) abre = id.size();
    if (c == '>' && abre >= 0 && fecha < 0) fecha = id.size();
    id += c;
  }
  return abre >= 0 && fecha > abre ? id.mid(abre, fecha - abre + 1) : id;
}

namespace {

QString resumo(const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex()); }

}  // namespace

QString identidademensagem(const QByteArray& bruto) {
  const QByteArray id = idmensagem(cabecalho(bruto, "Message-ID"));
  return id.isEmpty() ? QStringLiteral("msg:") + resumo(bruto) : QStringLiteral("mid:") + resumo(id);
}

QString identidadeanterior(const QByteArray& bruto) {
  const QByteArray valor = cabecalho(bruto, "Message-ID").trimmed();
  if (valor.isEmpty()) return {};
  const QString anterior = QStringLiteral("mid:") + resumo(valor);
  return anterior == identidademensagem(bruto) ? QString() : anterior;
}

std::pair<QString, QString> nomeeendereco(const QString& de) {
  static const QRegularExpression forma(QStringLiteral("^\\s*(.*?)\\s*<([^<>]*)>\\s*$"));
  const QRegularExpressionMatch m = forma.match(de);
  if (!m.hasMatch()) return {QString(), de.trimmed()};
  QString nome = m.captured(1);
  if (nome.size() >= 2 && nome.startsWith(u'"') && nome.endsWith(u'"')) nome = nome.mid(1, nome.size() - 2);
  return {nome, m.captured(2).trimmed()};
}

MensagemGrande mensagemgrande(const QByteArray& cabecalho, qint64 tamanho, const QString& temporario) {
  MensagemGrande g{{}, {}, tamanho};
  if (!cabecalho.isEmpty() && gravaarquivo(temporario, cabecalho))
    if (const std::optional<mailbox::Message> c = mailbox::readMessage(temporario)) {
      g.remetente = c->from;
      g.assunto = c->subject;
    }
  return g;
}

QString linhagrande(const MensagemGrande& g) {
  return QStringLiteral("De %1: \"%2\" (%3 MB)")
      .arg(g.remetente.isEmpty() ? QStringLiteral("?") : g.remetente, g.assunto)
      .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(g.tamanho) / (1024 * 1024), 'f', 1));
}

QString avisograndes(const QString& conta, const std::vector<MensagemGrande>& grandes) {
  QString texto = QStringLiteral("Estas mensagens da conta %1 ficaram no servidor sem ser lidas: passam de %2 MB, "
                                 "o maior tamanho que a leitura recebe.\n")
                      .arg(conta)
                      .arg(MaxMensagem / (1024 * 1024));
  for (const MensagemGrande& g : grandes) texto += u'\n' + linhagrande(g);
  return texto;
}

QString textoevento(EventoCaixa e) {
  switch (e) {
    case EventoCaixa::Protegendo: return QStringLiteral("Securing ...");
    case EventoCaixa::Conectado: return QStringLiteral("Connected");
    case EventoCaixa::Autorizado: return QStringLiteral("Authorized");
    case EventoCaixa::Saindo: return QStringLiteral("Quiting ... ");
  }
  return {};
}

LeituraConta leconta(const db::Connection& banco, const ContaCaixa& conta, const QString& pastainbox, int& apagados,
                     const AvisosLeitura& avisos) {
  LeituraConta r;
  EstadoEmail& estado = estadoemail();
  auto status = [&](const QString& t) {
    if (avisos.status) avisos.status(t);
  };
  CaixaPostal caixa(conta);
  caixa.ocioso = avisos.ocioso;
  caixa.cancelado = [&estado] { return estado.pararleitura; };
  caixa.evento = [&](EventoCaixa e) { status(textoevento(e)); };
  caixa.recebendo = avisos.recebendo;
  const auto progresso = [&](size_t k, size_t n) {
    if (avisos.progresso) avisos.progresso(int(k), int(n));
  };
  status(QStringLiteral("Conectanto o Servidor ..."));
  r.erro = caixa.conecta();
  r.conectou = !r.erro;
  if (r.conectou && !caixa.abrepasta(QStringLiteral("INBOX"), false)) r.erro = caixa.erro();
  LoadUIDL();
  const std::vector<InfoMensagem> ms = r.conectou ? caixa.lista() : std::vector<InfoMensagem>{};
  const ContaUidl mailbox{conta.servidor, conta.usuario};
  atualizauidl(mailbox, [&] {
    QStringList u;
    for (const InfoMensagem& m : ms) u << m.UIDL;
    return u;
  }());
  QDir().mkpath(pastainbox);
  progresso(0, ms.size());
  const QString recebendo = QDir(pastainbox).filePath(QStringLiteral(".recebendo.eml"));
  for (size_t k = 0; k < ms.size(); ++k) {
    if (estado.pararleitura) {
      r.parou = true;
      return r;  // the session is given up: nothing deleted, the UIDL file left
    }
    progresso(k + 1, ms.size());
    status(QStringLiteral("Recebendo %1/%2...").arg(k + 1).arg(ms.size()));
    const std::optional<QByteArray> bruto = caixa.busca(ms[k]);
    if (!bruto && caixa.tamanhorecusado() > 0) {
      // Named once from its header, which the server still gives.
      const QString chave = conta.servidor + u'#' + conta.usuario + u' ' + ms[k].UIDL;
      if (estado.grandesavisadas.contains(chave)) continue;
      const auto cabecalhos = caixa.cabecalhos({ms[k]});
      estado.grandesavisadas.insert(chave);
      r.grandes.push_back(
          mensagemgrande(cabecalhos.empty() ? QByteArray() : cabecalhos.front().second, caixa.tamanhorecusado(), recebendo));
      continue;
    }
    if (!bruto || !gravaarquivo(recebendo, *bruto)) continue;
    const std::optional<mailbox::Message> lida = mailbox::readMessage(recebendo, MaxMensagem);
    const auto [nome, endereco] = nomeeendereco(lida ? lida->from : QString());
    const QDateTime data = lida ? datadamensagem(*lida).toLocalTime() : QDateTime();
    // The file is named after the message's own time: one without a Date
    // or a Received header is named as one without a readable time, so that
    // read again it takes its own file back.
    const bool datada = lida && (lida->date.isValid() || lida->received.isValid());
    const QString pasta = nomeseguro(endereco).isEmpty() ? QStringLiteral("_") : nomeseguro(endereco);
    const QString pastaremetente = QDir(pastainbox).filePath(pasta) + u'/';
    QDir().mkpath(pastaremetente);
    // Its sender's folder and the name of its second, "-2" and on when
    // another message has it already (the same message read again takes its
    // own file back).
    const QString arquivo = arquivolivre(
        pastaremetente,
        pasta + u'-' + (datada ? data.toString(QStringLiteral("ddMMyyHHmmss")) : QStringLiteral("000000000000")) +
            QStringLiteral(".eml"),
        *bruto);
    QFile::remove(arquivo);
    if (!QFile::rename(recebendo, arquivo)) continue;
    const std::optional<bool> regra = semfalha([&] { return regraremetente(banco, endereco, conta.usuario); });
    if (estado.pararleitura) {
      r.parou = true;
      return r;
    }
    MensagemLida linha{nome, endereco, lida ? lida->subject : QString(), data, arquivo, conta.usuario, Novo};
    if (regra && *regra) linha.cor = Acrescentado;
    const db::RecordSet contato =
        semfalha([&] { return banco.query(QStringLiteral("SELECT codigo, tipo FROM Emails WHERE email = ?"), {endereco}); });
    const bool registrado = contato.count() > 0;
    if (registrado) {
      EmailRecebido e;
      e.para = conta.usuario;
      e.nomeremetente = nome;
      e.remetente = endereco;
      e.conteudo = arquivo;
      e.html = lida && !lida->html.isEmpty();
      e.assunto = linha.assunto;
      e.identificador = QString::number(k);
      e.datahora = data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
      e.origem = contato.valueAt(0, 0).toString();
      e.tipo = contato.valueAt(0, 1).toString();
      e.identidade = identidademensagem(*bruto);
      e.identidadeanterior = identidadeanterior(*bruto);
      SALVAEMAILRECEBIDO1(banco, e);
      linha.cor = NaoApagar;
    } else {
      bool regraservidorvale = true;
      if (regra) {
        adicionauidl(mailbox, ms[k].UIDL);
        if (*regra) {
          regraservidorvale = false;
          if (caixa.apaga(ms[k])) {
            ++apagados;
            linha.cor = Apagado;
            if (avisos.excluindo) avisos.excluindo(QStringLiteral("Excluindo Email de : ") + nome + u'<' + endereco + u'>');
          }
        } else {
          linha.cor = NaoApagar;
        }
      }
      if (regraservidorvale && endereco.contains(u'@') &&
          semfalha([&] { return regraservidor(banco, chaveservidor(endereco)); }).value_or(false) && caixa.apaga(ms[k])) {
        ++apagados;
        linha.cor = Apagado;
        if (avisos.excluindo) avisos.excluindo(QStringLiteral("Excluindo Email pelo Servidor : ") + nome + u'<' + endereco + u'>');
      }
    }
    r.mensagens.push_back(std::move(linha));
  }
  if (r.conectou) caixa.encerra();
  status(QStringLiteral("Completado"));
  r.errouidl = gravauidl();
  return r;
}

}  // namespace mail
