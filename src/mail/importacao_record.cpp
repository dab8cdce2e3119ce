#include "mail/importacao_record.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/keys.h"
#include "core/startup_state.h"
#include "mail/anexo_record.h"
#include "mail/archive_pages.h"
#include "mail/archive_record.h"
#include "mail/archive_writers.h"
#include "mail/contas_file.h"
#include "mail/leitura_record.h"
#include "mail/mail_state.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/mailbox/message_reader.h"
#include "platform/numbered_error.h"

namespace mail {
namespace {

// Receipts, calendar items and S/MIME messages are no plain mail.
bool emailcomum(const QByteArray& bloco) {
  const QByteArray tipo = cabecalho(bloco, "Content-Type").toLower();
  return !(tipo.startsWith("multipart/report") || tipo.startsWith("text/calendar") || tipo.contains("pkcs7") ||
           (tipo.startsWith("multipart/signed") && tipo.contains("pkcs7")));
}

struct Contato {
  QString email;
  QVariant codigo, tipo;
};

std::optional<Contato> registrado(const db::Connection& c, const QString& email) {
  if (email.isEmpty()) return std::nullopt;
  const db::RecordSet r = c.query(QStringLiteral("SELECT codigo, tipo FROM Emails WHERE email = ?"), {email});
  if (!r.count()) return std::nullopt;
  return Contato{email, r.valueAt(0, 0), r.valueAt(0, 1)};
}

// The entry id of a sent message, by which the archive knows it again:
// its Message-ID made a name when that fits the 50 characters the archive
// keeps; a longer one its first 17 characters, "~" and a digest of the
// whole Message-ID, a form no plain name takes; without a Message-ID its
// folder and UID. `antiga` is the id an earlier version gave a longer one,
// its first 50 characters, which that version's rows may hold.
struct IdEntrada {
  QString id, antiga;
};
IdEntrada identrada(const QByteArray& bloco, const QString& pasta, qint64 uid) {
  constexpr qsizetype Largura = 50;
  const QByteArray messageid = cabecalho(bloco, "Message-ID");
  QString nome = nomeseguro(QString::fromLatin1(messageid));
  if (nome.isEmpty()) nome = nomeseguro(pasta + u'-' + QString::number(uid));
  if (nome.size() <= Largura) return {nome, {}};
  const QByteArray resumo = QCryptographicHash::hash(messageid.isEmpty() ? nome.toUtf8() : messageid,
                                                     QCryptographicHash::Sha256).toHex();
  return {nome.left(17) + u'~' + QString::fromLatin1(resumo.left(Largura - 18)), nome.left(Largura)};
}

// Saves the attachments in documentos/`subpasta`/`pasta`/, each under its
// readable name made free in the folder, and records each under the mail's
// key `chave` with the mail's date.
void guardaanexos(const db::Connection& c, const mailbox::Message& m, const QString& subpasta, const QString& pasta,
                  const QString& chave, const QVariant& tipo, const QDateTime& data) {
  const std::optional<QString> dir = caminhoemdocumentos({subpasta, pasta});
  if (!dir || m.attachments.empty()) return;
  QDir().mkpath(*dir);
  for (const mailbox::Attachment& a : m.attachments) {
    const QString caminho = arquivolivre(*dir, nomedeanexo(a.fileName), a.content);
    if (!gravaarquivo(caminho, a.content)) continue;
    anexaemail(c, chave, caminho, QFileInfo(caminho).fileName(), tipo, data);
  }
}

// The folder of the attachments of the received mail of that ID, and the
// mark it holds while its mail is being filed: a folder still marked
// belongs to a mail whose filing was cut off, stored or not.
std::optional<QString> pastarecebido(qint64 id) {
  return caminhoemdocumentos({QStringLiteral("recebidos"), QString::number(id)});
}
const QString Gravando = QStringLiteral(".gravando");

// What a filing cut off left (the program killed in the middle of a mail):
// a marked folder whose mail was not stored goes, with its files; one whose
// mail was stored keeps them and loses the mark. A mark younger than an
// hour may be another station's filing still under way in the shared
// folder: it stays for a later import.
void limpacortados(const db::Connection& c) {
  const std::optional<QString> recebidos = caminhoemdocumentos({QStringLiteral("recebidos")});
  if (!recebidos) return;
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-3600);
  for (const QString& nome : QDir(*recebidos).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QDir pasta(QDir(*recebidos).filePath(nome));
    if (!pasta.exists(Gravando) || QFileInfo(pasta.filePath(Gravando)).lastModified() > antes) continue;
    bool numero = false;
    const qint64 id = nome.toLongLong(&numero);
    if (numero && c.query(QStringLiteral("SELECT ID FROM [EMAIL RECEBIDO] WHERE ID = ?"), {id}).count())
      pasta.remove(Gravando);
    else
      pasta.removeRecursively();
  }
}

// Runs a pass whose steps set `linha`; its failure, with the step it came at.
template <typename F>
std::optional<FalhaPasso> empassos(int& linha, F&& passe) {
  try {
    passe();
    return std::nullopt;
  } catch (const platform::NumberedError& e) {
    return FalhaPasso{linha, e.number(), e.description()};
  } catch (const std::exception& e) {
    return FalhaPasso{linha, 0, QString::fromUtf8(e.what())};
  }
}

}  // namespace

std::optional<ContaCaixa> contadousuario(const QString& email) {
  if (email.isEmpty()) return std::nullopt;
  const QString pasta = core::startup().pastadados;
  for (const ContaEmail& c : lecontas(pasta + QStringLiteral("emails.txt")))
    if (c.login.trimmed().compare(email, Qt::CaseInsensitive) == 0)
      return ContaCaixa{c.servidor.trimmed(), c.login.trimmed(), c.senha, leconfig(pasta + QStringLiteral("config.txt")).ssl, 0, 1, 0, {}};
  return std::nullopt;
}

Importacao importaemails(const db::Connection& c, const ContaCaixa& conta, const AvisosImportacao& avisos) {
  Importacao r;
  EstadoEmail& estado = estadoemail();
  const auto status = [&](const QString& t) {
    if (avisos.status) avisos.status(t);
  };
  CaixaPostal caixa(conta);
  caixa.ocioso = avisos.ocioso;
  caixa.cancelado = [&estado] { return estado.pararleitura; };
  if ((r.erro = caixa.conecta())) {
    r.codigoerro = caixa.codigoerro();
    return r;
  }
  QTemporaryDir temp;
  const QString arquivo = temp.filePath(QStringLiteral("m.eml"));
  // The message fetched and read, with its identity. One too large to
  // fetch stays on the server, named in a status line and in the result.
  QString identidade, anterior;
  const auto lida = [&](const InfoMensagem& info, const QByteArray& bloco) -> std::optional<mailbox::Message> {
    const std::optional<QByteArray> bruto = caixa.busca(info);
    if (!bruto && caixa.tamanhorecusado() > 0) {
      r.grandes.push_back(mensagemgrande(bloco, caixa.tamanhorecusado(), arquivo));
      status(QStringLiteral("Deixada no servidor por passar de %1 MB: ").arg(MaxMensagem / (1024 * 1024)) +
             linhagrande(r.grandes.back()));
      return std::nullopt;
    }
    if (!bruto || !gravaarquivo(arquivo, *bruto)) return std::nullopt;
    identidade = identidademensagem(*bruto);
    anterior = identidadeanterior(*bruto);
    return mailbox::readMessage(arquivo, MaxMensagem);
  };

  const auto progresso = [&](int valor, int maximo) {
    if (avisos.progresso) avisos.progresso(valor, maximo);
  };

  // Sent mail, newest first.
  bool parartudo = false;
  int linha = 1;
  r.falhaenviados = empassos(linha, [&] {
    const QString enviados = caixa.pastaenviados();
    if (enviados.isEmpty() || !caixa.abrepasta(enviados, true)) return;
    const std::vector<InfoMensagem> ms = caixa.lista();
    const int n = int(ms.size());
    progresso(0, n + 1);
    linha = 2;
    const auto cabs = caixa.cabecalhos(ms);
    for (auto it = cabs.rbegin(); it != cabs.rend(); ++it) {
      if (estado.pararleitura) {
        const bool segue = avisos.paraenviados && avisos.paraenviados();
        estado.pararleitura = false;
        parartudo = !segue;
        r.parou = !segue;
        return;
      }
      const QByteArray& bloco = it->second;
      if (!emailcomum(bloco)) continue;
      const int i = int(it->first) + 1;
      status(QStringLiteral("Aguarde Lendo Emails Enviados Nº: %1 De: %2").arg(i).arg(n));
      progresso(n - i, n + 1);
      linha = 3;
      std::optional<Contato> dono;
      for (const QString& para : QString::fromUtf8(cabecalho(bloco, "To")).split(u','))
        if ((dono = registrado(c, nomeeendereco(para).second))) break;
      if (!dono) continue;
      linha = 4;
      const IdEntrada entrada = identrada(bloco, enviados, ms[it->first].numero);
      const auto guardado = [&] {
        return c.query(QStringLiteral("SELECT ID FROM [EMAIL ENVIADO] WHERE IDENTRY = ? LIMIT 1"), {entrada.id}).count() > 0;
      };
      if (guardado()) continue;
      linha = 5;
      const std::optional<mailbox::Message> m = lida(ms[it->first], bloco);
      if (!m) continue;
      const QDateTime data = datadamensagem(*m);
      // The mail's turn: a second station importing the same mailbox waits
      // here and then finds it filed.
      db::Transaction tx(c.database());
      db::takeKeyTurn(c, QStringLiteral("EMAIL ENVIADO"), {entrada.id});
      if (guardado()) continue;
      // A mail an earlier version filed under the first 50 characters of
      // its Message-ID, known by that id and its time: it takes its whole
      // identity, with its attachments.
      if (!entrada.antiga.isEmpty()) {
        const db::RecordSet antigo = c.query(
            QStringLiteral("SELECT ID FROM [EMAIL ENVIADO] WHERE IDENTRY = ? AND [data envio] = ? LIMIT 1"), {entrada.antiga, data});
        if (antigo.count()) {
          c.execute(QStringLiteral("UPDATE [EMAIL ENVIADO] SET IDENTRY = ? WHERE ID = ?"), {entrada.id, antigo.valueAt(0, 0)});
          c.execute(QStringLiteral("UPDATE ANEXOS SET idmail = ? WHERE idmail = ?"), {entrada.id, entrada.antiga});
          tx.commit();
          continue;
        }
      }
      linha = 6;
      // Its folder, named by its entry id, is no filed mail's: it holds only
      // what this filing writes, filed with the mail; what a filing cut off
      // left there goes first, and a failure takes the files back at once.
      std::optional<QString> pasta;
      if (!m->attachments.empty() && (pasta = caminhoemdocumentos({QStringLiteral("enviados"), entrada.id})))
        QDir(*pasta).removeRecursively();
      try {
        guardaanexos(c, *m, QStringLiteral("enviados"), entrada.id, entrada.id, dono->tipo, data);
        linha = 7;
        const bool html = !m->html.isEmpty();
        const QByteArray prioridade = cabecalho(bloco, "X-Priority") + cabecalho(bloco, "Importance").toLower();
        c.execute(QStringLiteral("INSERT INTO [EMAIL ENVIADO] (Email, [enviado por], Assunto, IDENTRY, conteudo, html, [data envio], "
                                 "prioridade, [tem anexos], origem, tipo, hora) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {dono->email, nomeeendereco(m->from).second, m->subject.isEmpty() ? QVariant() : QVariant(m->subject.left(250)),
                   entrada.id, html ? m->html : m->text, html, data, (prioridade.startsWith('1') || prioridade.contains("high")) ? 0 : -1,
                   !m->attachments.empty(), dono->codigo, dono->tipo, data.toString(QStringLiteral("HH:mm:ss"))});
        tx.commit();
      } catch (const std::exception&) {
        if (pasta) QDir(*pasta).removeRecursively();
        throw;
      }
      ++r.enviados;
    }
  });

  // Received mail, newest first.
  linha = 1;
  if (!parartudo) r.falharecebidos = empassos(linha, [&] {
    limpacortados(c);
    if (!caixa.abrepasta(QStringLiteral("INBOX"), true)) return;
    const std::vector<InfoMensagem> ms = caixa.lista();
    const int n = int(ms.size());
    progresso(0, n + 1);
    linha = 2;
    const auto cabs = caixa.cabecalhos(ms);
    for (auto it = cabs.rbegin(); it != cabs.rend(); ++it) {
      if (estado.pararleitura) {
        r.parou = true;
        return;
      }
      const QByteArray& bloco = it->second;
      if (!emailcomum(bloco)) continue;
      const int i = int(it->first) + 1;
      status(QStringLiteral("Aguarde Lendo Emails Recebidos Nº: %1 De: %2").arg(i).arg(n));
      progresso(n - i, n + 1);
      linha = 3;
      const auto [nome, remetente] = nomeeendereco(QString::fromUtf8(cabecalho(bloco, "From")));
      const std::optional<Contato> dono = registrado(c, remetente);
      if (!dono) continue;
      linha = 5;
      const std::optional<mailbox::Message> m = lida(ms[it->first], bloco);
      if (!m) continue;
      const QDateTime data = datadamensagem(*m);
      EmailRecebido e;
      e.para = m->to;
      e.nomeremetente = nomeeendereco(m->from).first;
      e.remetente = remetente.toLower();
      e.conteudo = m->html.isEmpty() ? m->text : m->html;
      e.html = m->html.isEmpty() ? 0 : -1;
      e.assunto = m->subject;
      e.identificador = identrada(bloco, QStringLiteral("INBOX"), ms[it->first].numero).id;
      e.datahora = data.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
      e.origem = dono->codigo.toString();
      e.tipo = dono->tipo.toString();
      for (const mailbox::Attachment& a : m->attachments) e.anexos += a.fileName + u';';
      e.identidade = identidade;
      e.identidadeanterior = anterior;
      linha = 7;
      // A mail filed now keeps its attachments under its own row, filed with
      // it: a reading cut between the two leaves neither, and the next one
      // files both.
      // Its folder, under an ID no stored mail has, holds only what this
      // filing writes, marked until the mail is stored: a failure takes the
      // files back at once, a kill leaves them to the next import.
      db::Transaction tx(c.database());
      const GravacaoRecebido g = SALVAEMAILRECEBIDO1(c, e);
      linha = 6;
      std::optional<QString> pasta;
      if (g.id && !m->attachments.empty() && (pasta = pastarecebido(*g.id))) {
        QDir(*pasta).removeRecursively();
        QDir().mkpath(*pasta);
        gravaarquivo(QDir(*pasta).filePath(Gravando), {});
      }
      try {
        if (g.id) guardaanexos(c, *m, QStringLiteral("recebidos"), QString::number(*g.id), chaverecebido(*g.id), dono->tipo, data);
        tx.commit();
      } catch (const std::exception&) {
        if (pasta) QDir(*pasta).removeRecursively();
        throw;
      }
      if (pasta) QDir(*pasta).remove(Gravando);
      ++r.recebidos;
    }
  });
  caixa.encerra();
  return r;
}

}  // namespace mail
