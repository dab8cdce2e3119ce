/*
 * Issues, looks up and cancels a service note at the national issuer and keeps the note's row in
 * step with the answers. Issuing runs in two transactions: the first fixes the DPS's identity on
 * the note and commits; the second takes the note's turn again, asks about a DPS fixed earlier,
 * then builds, signs, sends and records. Issue and look-up share procura, which finds what a DPS
 * made, and registra, which writes it and leaves the commit to its caller. Cancellation starts
 * from the access key that registra recorded.
 */
#include "fiscal/nfse/nacional_record.h"

#include <algorithm>

#include "common/keys.h"
#include "common/menu_path.h"
#include "fiscal/nfse/cancelamento_record.h"
#include "fiscal/nfse/dps_record.h"
#include "fiscal/nfse/edicao_nacional.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/transmissao_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/fiscal/nfe/assinatura.h"
#include "platform/fiscal/nfse/nacional.h"
#include "platform/xml/document.h"
#include "platform/xml/writer.h"

namespace fiscal {

namespace {

constexpr int TipoServico = 4;
// The cancellation event's code.
const QString TipoCancelamento = QStringLiteral("101101");

// The DPS as the note holds it.
struct DpsFixada {
  QString serie;
  // Stays 0 until fixadps draws the number; stored text that is not a number also reads as 0.
  qint64 numero = 0;
  QString id;
  QString chave;  // the NFS-e already recorded
  bool nova = false;  // fixed by this try: no send of it can have happened
};

// The note's turn among stations, held to the end of the transaction.
void vezdanota(const db::Connection& bnc, const QString& nota) {
  // The line breaks keep the parts of the lock's name apart: without them CNPJ 1 with note 23 and
  // CNPJ 12 with note 3 would share one turn.
  db::lockUntilCommit(bnc.database(), QStringLiteral("nfse nacional\n") + common::empresa().cnpjempresa + u'\n' + nota);
}

// Gives nothing when the note has no row. A result read before vezdanota may be out of date by the
// time the turn comes, so the callers read again under it before they send or record.
std::optional<DpsFixada> lefixada(const db::Connection& bnc, const QString& nota) {
  const db::SqlCondition onde = identidadedanota(TipoServico, nota, common::empresa());
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [serie dps], [numero dps], [id dps], [chave nfse], serienfse FROM NOTAS1 WHERE %1 LIMIT 1").arg(onde.sql),
      onde.params);
  if (rs.count() == 0) return std::nullopt;
  DpsFixada f;
  // A stored DPS series wins over serienfse, so a later change of the note's series does not move
  // a DPS already fixed.
  f.serie = rs[0].isNull() ? seriedps(rs[4].isNull() ? QString() : rs[4].text()) : rs[0].text().trimmed();
  f.numero = rs[1].isNull() ? 0 : rs[1].text().trimmed().toLongLong();
  f.id = rs[2].isNull() ? QString() : rs[2].text().trimmed();
  f.chave = rs[3].isNull() ? QString() : rs[3].text().trimmed();
  return f;
}

// The DPS's series, number and identifier on the note, once: its own
// transaction, committed before anything is sent.
std::optional<DpsFixada> fixadps(const db::Connection& bnc, const QString& nota, QString& recusa) {
  db::Transaction tx(bnc.database());
  vezdanota(bnc, nota);
  std::optional<DpsFixada> f = lefixada(bnc, nota);
  if (!f) {
    recusa = QStringLiteral("Nota Ainda não esta Salva!!");
    return std::nullopt;
  }
  // What is already fixed is kept: under a second number, the look-up by identifier would miss an
  // NFS-e made under the first. nova stays false, which makes emitenfsenacional ask the issuer
  // before it sends.
  if (!f->chave.isEmpty() || !f->id.isEmpty()) {
    tx.commit();
    return f;
  }
  const common::IssuingCompany& e = common::empresa();
  const db::SqlCondition daempresa = filtroempresa(e);
  // Numbers run per series within the company: DPSs of series 2 do not raise the next number of
  // series 1.
  db::SqlCondition serie{QStringLiteral("[serie dps] = ?") + daempresa.sql, db::Params{f->serie} + daempresa.params};
  f->numero = db::next_number(bnc, QStringLiteral("NOTAS1"), QStringLiteral("numero dps"), serie, db::Codes::AnyWidth);
  f->id = iddps(e.codmunicipioemitente, e.cnpjempresa, f->serie, f->numero);
  // The note has not been written yet, so a later try, with the company's data corrected, starts
  // again from an unfixed DPS.
  if (f->id.isEmpty()) {
    recusa = QStringLiteral("Não foi possível formar o identificador da DPS: confira o CNPJ e o código do município da empresa.");
    return std::nullopt;
  }
  gravanocabecalho(bnc, TipoServico, identidadedanota(TipoServico, nota, e),
                   {{QStringLiteral("serie dps"), f->serie},
                    {QStringLiteral("numero dps"), QString::number(f->numero)},
                    {QStringLiteral("id dps"), f->id}});
  tx.commit();
  f->nova = true;
  return f;
}

QString semresposta(const nfse::RespostaNacional& r) {
  return QStringLiteral("O emissor nacional de NFS-e não respondeu (%1). A nota não foi marcada como emitida: "
                        "envie de novo, a DPS será consultada antes.")
      .arg(r.erro.isEmpty() ? QStringLiteral("HTTP %1").arg(r.http) : r.erro);
}

// An answer the issuer's layer refused as not this DPS's or key's NFS-e:
// nothing recorded, the answer as it came kept for support.
EmissaoNacional invalida(const QString& iddps, const nfse::RespostaNacional& n) {
  EmissaoNacional r;
  r.iddps = iddps;
  r.resultado = EmissaoNacional::Invalida;
  r.mensagem = n.recusa;
  r.resposta = n.corpo;
  return r;
}

// The NFS-e recorded on the note, as the layer gives it once checked to be
// the one this DPS made: the issuer's key, number, moment and XML.
EmissaoNacional registra(const db::Connection& bnc, const QString& nota, const DpsFixada& f, const QString& chave,
                         const QByteArray& xml, bool recuperada) {
  // Writes inside the caller's transaction, so the Emitida it returns holds only once the caller
  // has committed.
  EmissaoNacional r;
  r.iddps = f.id;
  r.chave = chave.trimmed();
  r.xml = xml;
  const DadosNfse d = dadosdanfse(xml);
  r.numero = d.numero;
  // The first 19 characters are the date and time without the offset: 2025-03-10T14:30:00-03:00
  // gives 2025-03-10T14:30:00, the clock time the issuer wrote. A missing or unreadable moment is
  // stored as null.
  QDateTime quando = QDateTime::fromString(d.processamento.left(19), Qt::ISODate);
  // The key goes in together with the number, XML and moment, because a filled chave nfse is what
  // later tries take as the sign that the note is issued.
  gravanocabecalho(bnc, TipoServico, identidadedanota(TipoServico, nota, common::empresa()),
                   {{QStringLiteral("chave nfse"), r.chave},
                    {QStringLiteral("numeronfse"), d.numero},
                    {QStringLiteral("xml nfse"), QString::fromUtf8(xml)},
                    {QStringLiteral("data autorizacao"), quando.isValid() ? QVariant(quando) : QVariant()}});
  r.resultado = EmissaoNacional::Emitida;
  r.mensagem = (recuperada ? QStringLiteral("A NFS-e %1 desta DPS já tinha sido emitida e foi registrada na nota.")
                           : QStringLiteral("NFS-e %1 emitida."))
                   .arg(d.numero);
  return r;
}

// An NFS-e the issuer says a DPS made, checked by the layer.
struct Achada {
  QString chave;
  QByteArray xml;
};

// The NFS-e the DPS made, when the issuer says it made one: looked up by
// the DPS and then fetched by its key. Nothing when it made none (404);
// a failure of the look-up is told in `falha`, an answer the layer
// refused in `refusada`.
std::optional<Achada> procura(const nfse::Nacional& api, const QString& id, QString& falha,
                              std::optional<nfse::RespostaNacional>& refusada) {
  // Callers tell the empty results apart by the two out parameters: refusada set, falha set, or
  // both untouched, which means the issuer has no NFS-e of this DPS. Only that last case lets
  // emitenfsenacional go on to send.
  const nfse::RespostaNacional d = api.consultadps(id);
  if (!d.respondeu()) {
    falha = semresposta(d);
    return std::nullopt;
  }
  // Tested before the status, so that a refused answer is not taken for found or not found by its
  // HTTP code.
  if (!d.recusa.isEmpty()) {
    refusada = d;
    return std::nullopt;
  }
  if (d.http == 404) return std::nullopt;
  // A 200 without a key counts as a failure, not as none made, so an unclear answer does not lead
  // to another send.
  if (d.http != 200 || d.chave.isEmpty()) {
    falha = QStringLiteral("A consulta da DPS %1 no emissor nacional falhou (HTTP %2). %3").arg(id).arg(d.http).arg(recusanacional(d));
    return std::nullopt;
  }
  const nfse::RespostaNacional n = api.consulta(d.chave, id);
  if (!n.recusa.isEmpty()) {
    refusada = n;
    return std::nullopt;
  }
  // The issuer has already named a key here, so a failed fetch must fill falha: left empty, it
  // would read as none made and the DPS would be sent again.
  if (!n.respondeu() || n.http != 200 || n.xml.isEmpty()) {
    falha = n.respondeu() ? QStringLiteral("A consulta da NFS-e %1 falhou (HTTP %2). %3").arg(d.chave).arg(n.http).arg(recusanacional(n))
                          : semresposta(n);
    return std::nullopt;
  }
  return Achada{n.chave, n.xml};
}

}  // namespace

// Each message takes one line, with its complement in brackets when it has one. With no messages
// the result is empty, and the texts that append it end at the HTTP status.
QString recusanacional(const nfse::RespostaNacional& r) {
  QStringList linhas;
  for (const nfse::MensagemNacional& m : r.erros)
    linhas << (m.codigo + QStringLiteral(" - ") + m.descricao + (m.complemento.isEmpty() ? QString() : QStringLiteral(" (") + m.complemento + u')'));
  return linhas.join(QStringLiteral("\r\n"));
}

// Empty or refused XML gives empty fields instead of an exception, so registra still records the
// key when the number cannot be read.
DadosNfse dadosdanfse(const QByteArray& xml) {
  DadosNfse d;
  if (xml.isEmpty()) return d;
  try {
    const xml::Document doc = xml::Document::read(xml);
    const xml::Element inf = doc.root().child("infNFSe");
    d.numero = inf.child("nNFSe").text().trimmed();
    d.processamento = inf.child("dhProc").text().trimmed();
  } catch (const xml::Refused&) {
  }
  return d;
}

namespace {

// The company's stored regime and destination of its service notes.
struct Escolhas {
  // Empty means the column is null, which is not the same as a stored 0: rotanaoescolhida takes a
  // 0 as chosen.
  std::optional<qint64> crt;
  std::optional<qint64> destino;
};

// When several rows share the CNPJ the lowest id decides. With no row both choices stay empty, as
// for a company that never chose.
Escolhas escolhasdaempresa(const db::Connection& bnc) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT crt, [nfse nacional] FROM EMPRESA WHERE CGC = ? ORDER BY id LIMIT 1"), {common::empresa().cnpjempresa});
  Escolhas e;
  if (rs.count() == 0) return e;
  if (!rs[0].isNull()) e.crt = rs[0].toInt();
  if (!rs[1].isNull()) e.destino = rs[1].toInt();
  return e;
}

}  // namespace

common::NfseDestino destinonacional(const db::Connection& bnc, int ambientenota) {
  const Escolhas e = escolhasdaempresa(bnc);
  // Any other stored value, such as 0, is passed over like a missing one, and the form decides:
  // ambientenota 1 gives production, 2 or anything else the restricted environment.
  if (e.destino && (*e.destino == 1 || *e.destino == 2)) return common::NfseDestino(*e.destino);
  return ambientenota == 1 ? common::NfseDestino::NacionalProducao : common::NfseDestino::NacionalRestrita;
}

QString rotanaoescolhida(const db::Connection& bnc) {
  const Escolhas e = escolhasdaempresa(bnc);
  if (e.crt || e.destino) return {};
  common::CaminhoMenu onde = common::caminhos::empresa();
  onde.dentro = {{common::CaminhoMenu::Parte::Quadro, QStringLiteral("Código de Regime Tributário")},
                 {common::CaminhoMenu::Parte::Campo, QStringLiteral("Emissão da NFS-e")}};
  return common::comcaminho(
      QStringLiteral("O regime tributário desta empresa nunca foi escolhido: sem ele, as notas de serviço iriam ao emissor "
                     "nacional de NFS-e como de uma empresa do Simples Nacional. Escolha o Código de Regime Tributário e a "
                     "Emissão da NFS-e (web service da prefeitura, emissor nacional de produção ou de produção restrita) "
                     "antes de emitir; nada foi enviado."),
      onde);
}

EmissaoNacional emitenfsenacional(const db::Connection& bnc, const QString& nota, common::NfseDestino destino,
                                  const nfe::Certificado& certificado, const nfse::Nacional& api, const QDateTime& agora) {
  EmissaoNacional r;
  // Comes before fixadps so that a refused company uses up no DPS number.
  if (QString escolha = rotanaoescolhida(bnc); !escolha.isEmpty()) {
    r.mensagem = escolha;
    return r;
  }
  QString recusa;
  // Already committed when it returns, so the identifier outlives a lost answer or a crash during
  // the send, and the next try can ask by it.
  const std::optional<DpsFixada> fixada = fixadps(bnc, nota, recusa);
  if (!fixada) {
    r.mensagem = recusa;
    return r;
  }
  r.iddps = fixada->id;

  // The commit in fixadps ended the first turn, so it is taken again, and this time held across
  // the calls to the issuer.
  db::Transaction tx(bnc.database());
  vezdanota(bnc, nota);
  // Another station may have issued it while this one waited for its turn.
  const std::optional<DpsFixada> vista = lefixada(bnc, nota);
  if (vista && !vista->chave.isEmpty()) {
    r.resultado = EmissaoNacional::JaEmitida;
    r.chave = vista->chave;
    r.mensagem = QStringLiteral("Esta nota já tem a NFS-e de chave %1.").arg(vista->chave);
    return r;
  }

  // Records and commits in the transaction that holds the turn, so the next station to get it
  // finds the key.
  const auto recuperada = [&](const Achada& achada) {
    EmissaoNacional e = registra(bnc, nota, *fixada, achada.chave, achada.xml, true);
    tx.commit();
    return e;
  };
  std::optional<nfse::RespostaNacional> refusada;
  // A DPS fixed by an earlier try may have made its NFS-e already.
  if (!fixada->nova) {
    QString falha;
    if (std::optional<Achada> achada = procura(api, fixada->id, falha, refusada)) return recuperada(*achada);
    if (refusada) return invalida(fixada->id, *refusada);
    // Past this point the issuer has made nothing from the DPS, and the same series and number are
    // sent again; a failed look-up stops the try unsent.
    if (!falha.isEmpty()) {
      r.resultado = EmissaoNacional::SemResposta;
      r.mensagem = falha;
      return r;
    }
  }

  // Built from the fixed series and number, so a retry carries the identity the look-up asks about
  // even though agora has moved on.
  const DpsMontada dps = montadps(bnc, {nota, destino, agora, fixada->serie, fixada->numero});
  if (!dps.montada()) {
    r.mensagem = dps.recusa;
    return r;
  }
  const nfe::Assinado assinado = nfe::assina(dps.xml, "infDPS", certificado);
  if (assinado.status != 0) {
    r.mensagem = QStringLiteral("A DPS não pôde ser assinada: ") + assinado.mensagem;
    return r;
  }

  // From here the NFS-e may exist even if no answer arrives, so an unanswered send falls through
  // to the look-up below instead of returning.
  const nfse::RespostaNacional envio = api.emite(assinado.xml);
  if (!envio.recusa.isEmpty()) return invalida(fixada->id, envio);
  if (envio.respondeu() && (envio.http == 201 || envio.http == 200) && !envio.chave.isEmpty()) {
    EmissaoNacional e = registra(bnc, nota, *fixada, envio.chave, envio.xml, false);
    tx.commit();
    return e;
  }
  // The fixed identity stays on the note after a refusal, so the corrected note goes out under the
  // same number, after a look-up.
  if (envio.respondeu() && !envio.erros.isEmpty()) {
    r.resultado = EmissaoNacional::Recusada;
    r.mensagem = QStringLiteral("A NFS-e não foi emitida. O emissor nacional recusou a DPS:\r\n") + recusanacional(envio);
    // E1235, the DPS fails the issuer's schema: most often an edition the
    // issuer's environment does not take on that day.
    if (std::any_of(envio.erros.begin(), envio.erros.end(),
                    [](const nfse::MensagemNacional& m) { return m.codigo.trimmed() == QLatin1String("E1235"); }))
      r.mensagem += QStringLiteral("\r\n") + edicaodarecusa(common::bancsenha(), destino, agora.date());
    return r;
  }
  // The answer was lost (or came without the NFS-e): whether the issuer
  // made it is asked by the DPS.
  QString falha;
  if (std::optional<Achada> achada = procura(api, fixada->id, falha, refusada)) return recuperada(*achada);
  if (refusada) return invalida(fixada->id, *refusada);
  r.resultado = EmissaoNacional::SemResposta;
  // A lost send keeps its own error even if the look-up failed too. When the send was answered, an
  // empty falha means the look-up gave 404, as with HTTP 500 on the send and then no NFS-e for the
  // DPS.
  r.mensagem = !envio.respondeu() ? semresposta(envio)
               : falha.isEmpty()  ? QStringLiteral("O emissor nacional respondeu HTTP %1 sem a NFS-e, e a DPS %2 não gerou NFS-e: "
                                                   "a nota não foi marcada como emitida.")
                                       .arg(envio.http)
                                       .arg(fixada->id)
                                  : falha;
  return r;
}

EmissaoNacional consultanfsenacional(const db::Connection& bnc, const QString& nota, const nfse::Nacional& api) {
  EmissaoNacional r;
  const std::optional<DpsFixada> f = lefixada(bnc, nota);
  if (!f || (f->chave.isEmpty() && f->id.isEmpty())) {
    r.mensagem = QStringLiteral("Esta nota ainda não foi enviada ao emissor nacional de NFS-e.");
    return r;
  }
  r.iddps = f->id;
  if (!f->chave.isEmpty()) {
    // With a key on the note this road only reads: it takes no turn and writes nothing, so a
    // failure leaves the note as it was.
    const nfse::RespostaNacional n = api.consulta(f->chave, f->id);
    if (!n.recusa.isEmpty()) return invalida(f->id, n);
    if (!n.respondeu() || n.http != 200 || n.xml.isEmpty()) {
      r.resultado = EmissaoNacional::SemResposta;
      r.mensagem = n.respondeu() ? QStringLiteral("A consulta da NFS-e %1 falhou (HTTP %2). %3").arg(f->chave).arg(n.http).arg(recusanacional(n))
                                 : semresposta(n);
      return r;
    }
    r.resultado = EmissaoNacional::JaEmitida;
    r.chave = f->chave;
    r.xml = n.xml;
    r.numero = dadosdanfse(n.xml).numero;
    r.mensagem = QStringLiteral("NFS-e %1 consultada no emissor nacional.").arg(r.numero);
    return r;
  }
  db::Transaction tx(bnc.database());
  vezdanota(bnc, nota);
  // The first read came before the turn; another station may have recorded the NFS-e while this
  // one waited.
  if (const std::optional<DpsFixada> vista = lefixada(bnc, nota); vista && !vista->chave.isEmpty()) {
    r.resultado = EmissaoNacional::JaEmitida;
    r.chave = vista->chave;
    r.mensagem = QStringLiteral("Esta nota já tem a NFS-e de chave %1.").arg(vista->chave);
    return r;
  }
  QString falha;
  std::optional<nfse::RespostaNacional> refusada;
  // Looks up as a retry in emitenfsenacional does, but a DPS that made nothing is only reported,
  // not sent.
  if (std::optional<Achada> achada = procura(api, f->id, falha, refusada)) {
    EmissaoNacional e = registra(bnc, nota, *f, achada->chave, achada->xml, true);
    tx.commit();
    return e;
  }
  if (refusada) return invalida(f->id, *refusada);
  r.resultado = EmissaoNacional::SemResposta;
  r.mensagem = falha.isEmpty() ? QStringLiteral("O emissor nacional não tem NFS-e da DPS %1: envie a nota.").arg(f->id) : falha;
  return r;
}

QByteArray pedidocancelamentonacional(const QString& chave, const QString& cnpj, common::NfseDestino destino,
                                      const QDateTime& agora, const QString& codigo, const QString& motivo) {
  const QString k = digitosde(chave);
  const QString autor = digitosde(cnpj);
  // The empty result for a key or author of another length makes cancelanfsenacional stop before
  // signing.
  if (k.size() != 50 || (autor.size() != 14 && autor.size() != 11)) return {};
  // The first reform edition of the restricted environment numbered the
  // request (nPedRegEvento) and put that number in its Id; the later ones
  // have neither.
  const bool numerado = edicaonacional(common::bancsenha(), destino, agora.date()) == EdicaoNacional::Rtc2025;
  // The reason is reduced to single spaces and cut at 255 characters here; the minimum of 15 is
  // checked only in cancelanfsenacional, so any other caller has to check it.
  const QString evento = xml::Builder(QStringLiteral("e101101"))
                             .field(QStringLiteral("xDesc"), QStringLiteral("Cancelamento de NFS-e"))
                             .field(QStringLiteral("cMotivo"), codigo)
                             .field(QStringLiteral("xMotivo"), motivo.simplified().left(255))
                             .text();
  xml::Builder inf(QStringLiteral("infPedReg"));
  // PRE, the 50 digits of the key and the 6 of the event code make 59 characters; the numbered
  // edition adds 001 and reaches 62.
  inf.attribute(QStringLiteral("Id"), QStringLiteral("PRE") + k + TipoCancelamento + (numerado ? QStringLiteral("001") : QString()))
      .field(QStringLiteral("tpAmb"), destino == common::NfseDestino::NacionalProducao ? QStringLiteral("1") : QStringLiteral("2"))
      .field(QStringLiteral("verAplic"), QStringLiteral("Tarvendo"))
      .field(QStringLiteral("dhEvento"), datahoranacional(agora))
      .field(autor.size() == 14 ? QStringLiteral("CNPJAutor") : QStringLiteral("CPFAutor"), autor)
      .field(QStringLiteral("chNFSe"), k);
  // Goes with the 001 at the end of Id: the two depend on the same flag and must change together.
  if (numerado) inf.field(QStringLiteral("nPedRegEvento"), QStringLiteral("1"));
  inf.raw(evento);
  return xml::Builder(QStringLiteral("pedRegEvento"))
      .attribute(QStringLiteral("xmlns"), QString::fromLatin1(EspacoNfseNacional))
      .attribute(QStringLiteral("versao"), QStringLiteral("1.01"))
      .raw(inf.text())
      .text()
      .toUtf8();
}

CancelamentoNacional cancelanfsenacional(const db::Connection& bnc, const QString& nota, common::NfseDestino destino,
                                         const QString& codigo, const QString& motivo, const QString& entrada,
                                         const nfe::Certificado& certificado, const nfse::Nacional& api,
                                         const QDateTime& agora) {
  CancelamentoNacional c;
  const std::optional<DpsFixada> f = lefixada(bnc, nota);
  if (!f || f->chave.isEmpty()) {
    c.mensagem = QStringLiteral("Esta nota ainda Não tem NFS-e do emissor nacional!");
    return c;
  }
  // Counted as the request will write it: fifteen spaces count as 0, and two letters with three
  // spaces between them as 3.
  if (motivo.simplified().size() < 15) {
    c.mensagem = QStringLiteral("Informe o motivo do cancelamento com no mínimo 15 caracteres.");
    return c;
  }
  const QByteArray pedido = pedidocancelamentonacional(f->chave, common::empresa().cnpjempresa, destino, agora, codigo, motivo);
  if (pedido.isEmpty()) {
    c.mensagem = QStringLiteral("Não foi possível montar o pedido de cancelamento da NFS-e %1.").arg(f->chave);
    return c;
  }
  const nfe::Assinado assinado = nfe::assina(pedido, "infPedReg", certificado);
  if (assinado.status != 0) {
    c.mensagem = QStringLiteral("O pedido de cancelamento não pôde ser assinado: ") + assinado.mensagem;
    return c;
  }
  const nfse::RespostaNacional r = api.registraevento(f->chave, assinado.xml);
  if (!r.respondeu()) {
    c.mensagem = QStringLiteral("O emissor nacional de NFS-e não respondeu (%1): a nota não foi cancelada.").arg(r.erro);
    return c;
  }
  // An error status is told with the issuer's messages; a 200 or 201 must still pass the layer's
  // check below before the note is touched.
  if (r.http != 201 && r.http != 200) {
    c.mensagem = QStringLiteral("O emissor nacional não registrou o cancelamento (HTTP %1):\r\n").arg(r.http) + recusanacional(r);
    return c;
  }
  if (!r.recusa.isEmpty()) {
    c.mensagem = r.recusa;
    c.resposta = r.corpo;
    return c;
  }
  // Cut to whole seconds: 14:30:05.678 is recorded as 14:30:05.
  c.data = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
  // Reached only once the event is registered and accepted, so the earlier returns leave the note
  // as issued.
  registracancelamentonfse(bnc, identidadedanota(TipoServico, nota, common::empresa()), c.data, entrada, std::nullopt);
  c.cancelada = true;
  c.evento = r.xml;
  c.mensagem = QStringLiteral("NFS-e %1 cancelada no emissor nacional.").arg(f->chave);
  return c;
}

}  // namespace fiscal
