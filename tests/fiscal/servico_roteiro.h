/*
 * Stands in for the service-invoice component with answers that a test prepares in a Roteiro. The
 * test fills fila or sempre, passes the function from fabrica() to the code under test, and
 * afterwards reads chamadas, membros() and criados. A call on a ServicoRoteiro goes to proxima,
 * which logs it and picks a RespostaServico, and the member then copies that answer into its
 * output parameters. Components and factory refer to the Roteiro without owning it, so it must
 * outlive them and stay at the same address.
 */
#pragma once
// A scripted service-invoice component for the note form's tests. Each
// member takes the next answer queued for it (responde), or its standing
// one (sempre), fills its outputs from it and records its call with the
// inputs it got; a member called with neither fails the test and answers
// ConexaoFalhou. Every component made by fabrica() shares the script.

#include <gtest/gtest.h>

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/fiscal/nfse/servico.h"

namespace testnfse {

// One answer serves every member, and each reads just the fields it has outputs for. A field left
// unset reaches the caller as a null string, or as 0 for the status, overwriting what the caller's
// variable held; lote is the exception.
struct RespostaServico {
  int status = 0;
  QString statustexto;  // the calls' status text ("5000..." on success)
  QString mensagem;     // a conversion's message, the send's return message, the consult's or cancellation's error text
  QString erros;        // a conversion's error list
  QString resultado;    // what the member answers (the batch XML, the reply XML...)
  QString texto;        // the text output of the consult and the cancellation
  QString numerolote;
  QString datahora;  // the receipt or cancellation date-time
  QString protocolo;
  QString sucesso;  // the cancellation's result text
  // Left null, it keeps the caller's batch as it was sent.
  QString lote;     // the batch as it comes back from the send
};

struct ChamadaServico {
  QString membro;
  // Values are text, so ambiente is stored as its decimal digits. Looking up a name the member
  // does not record gives a null string, not an error.
  QHash<QString, QString> entradas;  // the inputs by name: cidade, certificado, ambiente, versao, cnpj, rps, lote...
};

struct Roteiro {
  // Keys are the members' names exactly as they are passed to proxima, for example
  // "TransmitirLote". An answer queued under another spelling is never taken.
  QHash<QString, QList<RespostaServico>> fila;
  QHash<QString, RespostaServico> sempre;
  // Calls of every component made from this script, in one common order.
  QList<ChamadaServico> chamadas;
  int criados = 0;

  void responde(const QString& membro, const RespostaServico& r) { fila[membro].append(r); }
  // Names in call order with repeats kept, so a test can compare the whole sequence with an
  // expected list.
  QStringList membros() const {
    QStringList m;
    for (const ChamadaServico& c : chamadas) m << c.membro;
    return m;
  }
  // Queued answers go first, in the order they were added, and the standing one takes over once
  // they run out: with A and B queued and C standing, four calls get A, B, C and C.
  RespostaServico proxima(const QString& membro, QHash<QString, QString> entradas) {
    // Logged before an answer is chosen, so an unscripted call shows up in chamadas too.
    chamadas.append({membro, std::move(entradas)});
    // value() looks without adding an entry for an unknown member, whereas operator[] would insert
    // an empty list; it is used just where an answer is known to be there.
    if (!fila.value(membro).isEmpty()) return fila[membro].takeFirst();
    // Presence is tested first, because value() on a missing key would yield a default answer with
    // status 0 instead of a test failure.
    if (sempre.contains(membro)) return sempre.value(membro);
    // ADD_FAILURE marks the test failed without leaving the function, so the caller still needs an
    // answer to go on with.
    ADD_FAILURE() << "unscripted service-invoice call " << membro.toStdString();
    RespostaServico r;
    r.status = nfse::ConexaoFalhou;
    r.statustexto = QString::number(nfse::ConexaoFalhou);
    return r;
  }
  std::function<std::unique_ptr<nfse::Servico>()> fabrica();
};

class ServicoRoteiro : public nfse::Servico {
 public:
  // Holds the script by reference, so components made one after another go on through the same
  // queue.
  explicit ServicoRoteiro(Roteiro& r) : r_(r) {}

  QString GerarXmlLote(const QString& rps, const QString& nota, const QString& certificado, const QString& cidade, int& status,
                       QString& mensagem, QString& erros) override {
    const RespostaServico a = r_.proxima(QStringLiteral("GerarXmlLote"),
                                         {{"rps", rps}, {"nota", nota}, {"certificado", certificado}, {"cidade", cidade}});
    status = a.status;
    mensagem = a.mensagem;
    erros = a.erros;
    return a.resultado;
  }
  // The unnamed last parameter is neither recorded nor used, so a test cannot check it through
  // chamadas. The same goes for the unnamed parameters of the members below.
  QString GerarXmlLoteDsf(const QString& rps, const QString& nota, const QString& cnpj, const QString& empresa,
                          const QString& certificado, const QString& cidade, int& status, QString& mensagem, QString& erros,
                          const QString&) override {
    const RespostaServico a = r_.proxima(
        QStringLiteral("GerarXmlLoteDsf"),
        {{"rps", rps}, {"nota", nota}, {"cnpj", cnpj}, {"empresa", empresa}, {"certificado", certificado}, {"cidade", cidade}});
    status = a.status;
    mensagem = a.mensagem;
    erros = a.erros;
    return a.resultado;
  }
  QString GerarXmlLotePaulistana(const QString& rps, const QString& nota, const QString& cnpj, const QString& certificado,
                                 const QString& cidade, int& status, QString& mensagem, QString& erros, const QString&) override {
    const RespostaServico a =
        r_.proxima(QStringLiteral("GerarXmlLotePaulistana"),
                   {{"rps", rps}, {"nota", nota}, {"cnpj", cnpj}, {"certificado", certificado}, {"cidade", cidade}});
    status = a.status;
    mensagem = a.mensagem;
    erros = a.erros;
    return a.resultado;
  }
  QString TransmitirLote(const QString& cidade, const QString& certificado, int ambiente, const QString& versao, QString& lote,
                         int& status, QString& statustexto, const QString& cnpj, QString& numerolote, QString& datarecebimento,
                         QString& protocolo, QString& mensagemretorno, const QString&, const QString&, const QString&) override {
    // The batch is copied into the record here, before the answer can replace it, so chamadas
    // keeps what was sent.
    const RespostaServico a = r_.proxima(QStringLiteral("TransmitirLote"), {{"cidade", cidade},
                                                                            {"certificado", certificado},
                                                                            {"ambiente", QString::number(ambiente)},
                                                                            {"versao", versao},
                                                                            {"lote", lote},
                                                                            {"cnpj", cnpj}});
    // The test is for null, not for empty: an answer with an empty but non-null lote does clear
    // the caller's batch.
    if (!a.lote.isNull()) lote = a.lote;
    status = a.status;
    statustexto = a.statustexto;
    numerolote = a.numerolote;
    datarecebimento = a.datahora;
    protocolo = a.protocolo;
    mensagemretorno = a.mensagem;
    return a.resultado;
  }
  QString ObterResultadoLote(const QString& cidade, const QString& certificado, int ambiente, const QString& versao,
                             QString& texto, int& status, QString& statustexto, const QString& cnpj, const QString& inscricao,
                             const QString& protocolo, QString& erro, const QString&, const QString&, const QString&) override {
    const RespostaServico a = r_.proxima(QStringLiteral("ObterResultadoLote"), {{"cidade", cidade},
                                                                                {"certificado", certificado},
                                                                                {"ambiente", QString::number(ambiente)},
                                                                                {"versao", versao},
                                                                                {"cnpj", cnpj},
                                                                                {"inscricao", inscricao},
                                                                                {"protocolo", protocolo}});
    // texto is purely an output here; what the caller had in it beforehand is not recorded.
    texto = a.texto;
    status = a.status;
    statustexto = a.statustexto;
    erro = a.mensagem;
    return a.resultado;
  }
  QString CancelarNota(const QString& cidade, const QString& certificado, int ambiente, const QString& versao, QString& texto,
                       int& status, QString& statustexto, const QString& cnpj, const QString& inscricao,
                       const QString& numeronfse, const QString& cidadenfse, const QString& codigo, const QString& motivo,
                       QString& resultado, QString& datacancelamento, QString& erro, const QString&, const QString&,
                       const QString&) override {
    const RespostaServico a = r_.proxima(QStringLiteral("CancelarNota"), {{"cidade", cidade},
                                                                          {"certificado", certificado},
                                                                          {"ambiente", QString::number(ambiente)},
                                                                          {"versao", versao},
                                                                          {"cnpj", cnpj},
                                                                          {"inscricao", inscricao},
                                                                          {"numeronfse", numeronfse},
                                                                          {"cidadenfse", cidadenfse},
                                                                          {"codigo", codigo},
                                                                          {"motivo", motivo}});
    texto = a.texto;
    status = a.status;
    statustexto = a.statustexto;
    // The names cross at this point: the resultado parameter gets the answer's sucesso, while the
    // answer's resultado is the return value. A test that scripts a cancellation has to set both
    // if it needs both.
    resultado = a.sucesso;
    datacancelamento = a.datahora;
    erro = a.mensagem;
    return a.resultado;
  }

 private:
  Roteiro& r_;
};

// Defined after ServicoRoteiro because make_unique needs the complete class, and inline so that
// several test sources can include the header without duplicate definitions.
inline std::function<std::unique_ptr<nfse::Servico>()> Roteiro::fabrica() {
  // The function captures the address of this Roteiro, so a copy made of the script afterwards
  // sees none of the calls. criados rises per component made, whether or not that component is
  // ever called.
  return [this] {
    ++criados;
    return std::unique_ptr<nfse::Servico>(std::make_unique<ServicoRoteiro>(*this));
  };
}

}  // namespace testnfse
