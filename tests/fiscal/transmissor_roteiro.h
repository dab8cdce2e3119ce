/*
 * Stands in for the real component by answering from a script the test holds. The test fills a
 * Roteiro and hands the form the function made by its fabrica(). Each TransmissorRoteiro made that
 * way keeps a reference to that one Roteiro, so queues and the call log carry on from one
 * component to the next. An override copies its inputs into a name-to-text table, passes it to
 * proxima() for an answer, then spreads that answer over its outputs and return value. The test
 * can afterwards read what was called, in order, and with what. The Roteiro has to outlive the
 * factory function and each component made from it.
 */
#pragma once
// A scripted NF-e component for the note form's tests. Each member takes
// the next answer queued for it (responde), or its standing one
// (sempre), fills its outputs from it and
// records its call with the inputs it got; a member called with
// neither fails the test and answers ConexaoFalhou. The form creates one
// component per routine: every one made by fabrica() shares the script.

#include <gtest/gtest.h>

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/fiscal/nfe/transmissao.h"

namespace testnfe {

// One record serves all the members, and each reads just the fields it has outputs for. A field
// left unset is still written out, as empty text, 0 or false, so it overwrites what the caller's
// variable held before.
struct RespostaComponente {
  // Returned directly by the certificate choice, the signing and the situation query; the other
  // members hand it back through their status output or the Autorizacao they return.
  int status = 0;
  QString mensagem;    // the message output (motivo of the signed-note query)
  QString mensagem2;   // the invalidation's second message
  QString dados;       // the request data area
  QString retorno;     // the web-service reply
  QString resultado;   // what the member answers (the signed XML, the procNFe, the reply...)
  QString nome;        // the certificate chosen
  // Read by EnviaLoteNFe2G and AutorizaNFe2G. The recibo that BuscaRetornoLote2G records is its
  // own input, not this field.
  QString recibo;
  QString protocolo;   // the authorisation, event or invalidation protocol
  // Becomes dataregistro in EnviaCCe2G. CancelaEventoNFe2G has no output for it, so setting it
  // there has no effect.
  QString datahora;
  QString cancelamento;
  bool talvezrecebida = false;  // the synchronous authorisation's flags
  bool outroconteudo = false;
};

// One logged call. The texts are copies taken before any output is written, so they show what the
// caller passed even if it reuses the same variables for the results.
struct ChamadaComponente {
  QString membro;
  // Numbers are stored as decimal text and the flag as "1" or "0". Only inputs the override names
  // are kept; a key that was not recorded reads as an empty string, so a misspelt key looks like
  // an empty input.
  QHash<QString, QString> entradas;  // the inputs by name: autorizador, ambiente, certificado, versao, chave, xml...
};

struct Roteiro {
  // Keyed by the exact member name, such as "AssinaNFe2G". An answer queued under another spelling
  // is never taken.
  QHash<QString, QList<RespostaComponente>> fila;
  // What a member answers whenever its queue is empty.
  QHash<QString, RespostaComponente> sempre;
  // In call order across all components of this script, including calls that found no answer.
  QList<ChamadaComponente> chamadas;
  // Counts components built through the factory, not calls to fabrica() itself.
  int criados = 0;
  // Run at each call, before its answer: what stands at that moment.
  std::function<void(const ChamadaComponente&)> aochamar;

  // Answers are taken first in, first out. With A and B queued and C in sempre, the member's calls
  // get A, B, C, C and so on.
  void responde(const QString& membro, const RespostaComponente& r) { fila[membro].append(r); }
  // Keeps repeats and order, so a test can compare the whole sequence: signing once and
  // authorising twice gives AssinaNFe2G, AutorizaNFe2G, AutorizaNFe2G.
  QStringList membros() const {
    QStringList m;
    for (const ChamadaComponente& c : chamadas) m << c.membro;
    return m;
  }
  // The factory the form's componentenfe takes.
  std::function<std::unique_ptr<nfe::Transmissor>()> fabrica();
};

// The overrides differ only in which inputs they record and where each answer field goes; the
// choice of answer is left to proxima(). Parameters without a name are neither recorded nor
// written, so an unnamed output keeps the caller's value.
class TransmissorRoteiro : public nfe::Transmissor {
 public:
  explicit TransmissorRoteiro(Roteiro& r) : r_(r) {}

  int EscolheCertificado2G(QString& nome, QString& mensagem) override {
    const RespostaComponente a = proxima(QStringLiteral("EscolheCertificado2G"), {});
    nome = a.nome;
    mensagem = a.mensagem;
    return a.status;
  }
  // xml is a reference the member could change, but here it is only recorded and stays as the
  // caller passed it.
  QString EnviaLoteNFe2G(const QString& autorizador, QString& xml, const QString& certificado, const QString& versao,
                         QString& dados, QString& retorno, int& status, QString& mensagem, QString& recibo, QString&,
                         QString&, const QString&, const QString&, const QString&) override {
    const RespostaComponente a = proxima(QStringLiteral("EnviaLoteNFe2G"), {{QStringLiteral("autorizador"), autorizador},
                                                                           {QStringLiteral("xml"), xml},
                                                                           {QStringLiteral("certificado"), certificado},
                                                                           {QStringLiteral("versao"), versao}});
    dados = a.dados, retorno = a.retorno, status = a.status, mensagem = a.mensagem, recibo = a.recibo;
    return a.resultado;
  }
  int AssinaNFe2G(const QString& xml, const QString& certificado, QString& assinado, QString& mensagem) override {
    const RespostaComponente a =
        proxima(QStringLiteral("AssinaNFe2G"), {{QStringLiteral("xml"), xml}, {QStringLiteral("certificado"), certificado}});
    assinado = a.resultado, mensagem = a.mensagem;
    return a.status;
  }
  nfe::Autorizacao AutorizaNFe2G(const QString& autorizador, const QString& assinado, const QString& certificado,
                                 bool talvezrecebida) override {
    // The signed note is filed under "xml", the same key the other members use for the document
    // they receive.
    const RespostaComponente a = proxima(QStringLiteral("AutorizaNFe2G"),
                                         {{QStringLiteral("autorizador"), autorizador},
                                          {QStringLiteral("xml"), assinado},
                                          {QStringLiteral("certificado"), certificado},
                                          {QStringLiteral("talvezrecebida"), talvezrecebida ? QStringLiteral("1") : QStringLiteral("0")}});
    nfe::Autorizacao r;
    r.status = a.status, r.mensagem = a.mensagem, r.pedido = a.dados, r.resposta = a.retorno, r.recibo = a.recibo;
    r.protocolo = a.protocolo, r.datahora = a.datahora, r.procnfe = a.resultado;
    // These flags come from the script alone. The talvezrecebida argument is only logged, so a
    // call made with true still returns false unless the answer sets it.
    r.talvezrecebida = a.talvezrecebida, r.outroconteudo = a.outroconteudo;
    return r;
  }
  QString BuscaRetornoLote2G(const QString& autorizador, int ambiente, QString& xml, const QString& recibo,
                             const QString& certificado, const QString& versao, QString& dados, QString& retorno,
                             int& status, QString& mensagem, QString& protocolo, QString& datahora, QString&, QString&,
                             const QString&, const QString&, const QString&) override {
    const RespostaComponente a = proxima(QStringLiteral("BuscaRetornoLote2G"),
                                         {{QStringLiteral("autorizador"), autorizador},
                                          {QStringLiteral("ambiente"), QString::number(ambiente)},
                                          {QStringLiteral("xml"), xml},
                                          {QStringLiteral("recibo"), recibo},
                                          {QStringLiteral("certificado"), certificado},
                                          {QStringLiteral("versao"), versao}});
    dados = a.dados, retorno = a.retorno, status = a.status, mensagem = a.mensagem, protocolo = a.protocolo,
    datahora = a.datahora;
    return a.resultado;
  }
  QString CancelaEventoNFe2G(const QString& autorizador, int ambiente, const QString& certificado,
                             const QString& versaoevento, QString& dados, QString& retorno, int& status,
                             QString& mensagem, const QString& chave, const QString& protocolo,
                             const QString& justificativa, const QString& datahora, QString& protocoloevento, QString&,
                             const QString&, const QString&, const QString&) override {
    // "protocolo" here is the one passed in by the caller; the answer's protocolo goes out
    // separately as protocoloevento. The event version is filed under "versao", as in the other
    // members.
    const RespostaComponente a = proxima(QStringLiteral("CancelaEventoNFe2G"),
                                         {{QStringLiteral("autorizador"), autorizador},
                                          {QStringLiteral("ambiente"), QString::number(ambiente)},
                                          {QStringLiteral("certificado"), certificado},
                                          {QStringLiteral("versao"), versaoevento},
                                          {QStringLiteral("chave"), chave},
                                          {QStringLiteral("protocolo"), protocolo},
                                          {QStringLiteral("justificativa"), justificativa},
                                          {QStringLiteral("datahora"), datahora}});
    dados = a.dados, retorno = a.retorno, status = a.status, mensagem = a.mensagem, protocoloevento = a.protocolo;
    return a.resultado;
  }
  QString EnviaCCe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString& versaoevento,
                     QString& dados, QString& retorno, int& status, QString& mensagem, const QString& chave,
                     const QString& correcao, int lote, int numero, const QString& datahora, QString& protocolo,
                     QString& dataregistro, const QString&, const QString&, const QString&) override {
    const RespostaComponente a = proxima(QStringLiteral("EnviaCCe2G"), {{QStringLiteral("autorizador"), autorizador},
                                                                       {QStringLiteral("ambiente"), QString::number(ambiente)},
                                                                       {QStringLiteral("certificado"), certificado},
                                                                       {QStringLiteral("versao"), versaoevento},
                                                                       {QStringLiteral("chave"), chave},
                                                                       {QStringLiteral("correcao"), correcao},
                                                                       {QStringLiteral("lote"), QString::number(lote)},
                                                                       {QStringLiteral("numero"), QString::number(numero)},
                                                                       {QStringLiteral("datahora"), datahora}});
    // The datahora argument is logged as an input, while the answer's datahora is returned as the
    // registration date, so the two can differ in a test.
    dados = a.dados, retorno = a.retorno, status = a.status, mensagem = a.mensagem, protocolo = a.protocolo,
    dataregistro = a.datahora;
    return a.resultado;
  }
  int ConsultaSituacaoNFe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString& versao,
                            QString& dados, QString& retorno, QString& mensagem, const QString& chave, const QString&,
                            const QString&, const QString&) override {
    const RespostaComponente a = proxima(QStringLiteral("ConsultaSituacaoNFe2G"),
                                         {{QStringLiteral("autorizador"), autorizador},
                                          {QStringLiteral("ambiente"), QString::number(ambiente)},
                                          {QStringLiteral("certificado"), certificado},
                                          {QStringLiteral("versao"), versao},
                                          {QStringLiteral("chave"), chave}});
    // There is no status output here: the status is the return value, and the answer's resultado
    // is not used.
    dados = a.dados, retorno = a.retorno, mensagem = a.mensagem;
    return a.status;
  }
  QString ConsultaNFeAssinada2G(const QString& autorizador, QString& xml, QString&, QString& cancelamento, int& status,
                                const QString& certificado, QString& motivo, const QString&, const QString&,
                                const QString&) override {
    const RespostaComponente a = proxima(QStringLiteral("ConsultaNFeAssinada2G"),
                                         {{QStringLiteral("autorizador"), autorizador},
                                          {QStringLiteral("xml"), xml},
                                          {QStringLiteral("certificado"), certificado}});
    // The answer's mensagem comes out as motivo. dados and retorno have no output in this member.
    cancelamento = a.cancelamento, status = a.status, motivo = a.mensagem;
    return a.resultado;
  }
  QString InutilizaNumeroNFe2G(const QString& autorizador, int ambiente, const QString& certificado,
                               const QString& versao, QString& dados, QString& mensagem2, int& status,
                               QString& mensagem, const QString& cUF, const QString& ano, const QString& cnpj,
                               const QString& modelo, const QString& serie, const QString& inicio, const QString& fim,
                               const QString& justificativa, QString& protocolo, QString& datahora, const QString&,
                               const QString&, const QString&) override {
    const RespostaComponente a = proxima(QStringLiteral("InutilizaNumeroNFe2G"),
                                         {{QStringLiteral("autorizador"), autorizador},
                                          {QStringLiteral("ambiente"), QString::number(ambiente)},
                                          {QStringLiteral("certificado"), certificado},
                                          {QStringLiteral("versao"), versao},
                                          {QStringLiteral("cUF"), cUF},
                                          {QStringLiteral("ano"), ano},
                                          {QStringLiteral("cnpj"), cnpj},
                                          {QStringLiteral("modelo"), modelo},
                                          {QStringLiteral("serie"), serie},
                                          {QStringLiteral("inicio"), inicio},
                                          {QStringLiteral("fim"), fim},
                                          {QStringLiteral("justificativa"), justificativa}});
    // mensagem2 sits where several other members have retorno, so a retorno set in the answer is
    // not passed on.
    dados = a.dados, mensagem2 = a.mensagem2, status = a.status, mensagem = a.mensagem, protocolo = a.protocolo,
    datahora = a.datahora;
    return a.resultado;
  }

 private:
  // Returns the answer by value, since a queued one is removed from the list as it is handed over.
  RespostaComponente proxima(const QString& membro, QHash<QString, QString> entradas) {
    // Logged before anything else, so the hook already sees this call in chamadas and an
    // unscripted call leaves a trace too.
    r_.chamadas.append({membro, std::move(entradas)});
    // An empty std::function would throw if called, hence the test. The hook gets a reference into
    // chamadas, which is good only until the list next changes; copy it to keep it.
    if (r_.aochamar) r_.aochamar(r_.chamadas.last());
    // Looked up after the hook, so an answer the hook queues for this member serves this very
    // call, and its insertions into fila cannot invalidate the reference. A member never queued
    // gets an empty list here.
    QList<RespostaComponente>& f = r_.fila[membro];
    // The standing answer is copied, not consumed, and it is used only once the queue has run out.
    if (f.isEmpty() && r_.sempre.contains(membro)) return r_.sempre.value(membro);
    if (f.isEmpty()) {
      // ADD_FAILURE marks the test failed but does not stop it, so a value must still be returned.
      // The reported position is this line, which is why the message names the member.
      ADD_FAILURE() << "unscripted component call: " << qPrintable(membro);
      RespostaComponente falha;
      falha.status = nfe::ConexaoFalhou;
      return falha;
    }
    return f.takeFirst();
  }
  Roteiro& r_;
};

// Defined below TransmissorRoteiro because make_unique needs the complete class, and inline
// because the header may be included by several sources.
inline std::function<std::unique_ptr<nfe::Transmissor>()> Roteiro::fabrica() {
  // Captures the address of this Roteiro: a copy made later has its own queues and log, and
  // components from this function go on using the first one.
  return [this] {
    ++criados;
    return std::make_unique<TransmissorRoteiro>(*this);
  };
}

}  // namespace testnfe
