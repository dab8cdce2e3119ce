// The fiscal documents' prints: the DANFE, the NFC-e document, the service
// invoices and the correction letter. Each print stages the stored note of
// t(11) under the station-wide staging lock, held until the print dialog
// closes; a failed preparation prints nothing. The values in the selection
// formulas are quoted formula literals, a stored PDF path counts only
// inside the document type's folder, and a municipality's page is opened
// only as an http(s) address with its values percent-encoded.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QUrl>

#include "common/executaprocedure.h"
#include "common/folders.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "company/print_address_record.h"
#include "core/company_loader.h"
#include "core/print_entry.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_print_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_nfe.h"
#include "fiscal/transmissao_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/wait_cursor.h"

namespace fiscal {
namespace {

constexpr int Final = 1000;

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

const QString NaoSalva = QStringLiteral("Esta nota Não Esta Salva!!");
const QString NaoAutorizada = QStringLiteral("Esta Nota Não Esta Autorizada!!");
const QString SemEndereco = QStringLiteral("Endereçamento de Impressao das NFSe ainda Não foi configurado no sistema!!");

// The selection of the staged header: the number and status true. The
// print entry holds it to the company in hand with several companies, a
// note stored without one the first company's.
QString selecaodanota(const QString& numero) {
  return QStringLiteral("{NOTAS FISCAIS.NUMERO NOTA} = ") + report::textLiteral(numero) +
         QStringLiteral(" and {NOTAS FISCAIS.status} = True");
}

QString selecaodositens(const QString& numero) {
  return QStringLiteral("{MOVIMENTOS_VENDAS.NUMERO NOTA} = ") + report::textLiteral(numero) +
         QStringLiteral(" and {MOVIMENTOS_VENDAS.status} = True");
}

// The client's name of the row the form holds, empty without one.
QString nomedocliente() {
  const db::RecordSet& c = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (!c.isOpen() || c.eof() || c.bof() || c.fieldCount() < 2) return {};
  return c[1].text();
}

bool tem(const db::RecordSet& rs) { return rs.isOpen() && !rs.eof() && !rs.bof(); }

// A column of the row as text; a missing column reads as empty.
QString coluna(const db::RecordSet& rs, const QString& nome) {
  if (!tem(rs) || rs.fieldIndex(nome) < 0) return {};
  return rs[nome].text();
}

// The PDF of an NF-e or NFC-e: the stored path when it lies inside the
// document's folder, else the access key's ".PDF" in the client folder;
// empty when the key, the client code or the CPF cannot name one.
QString pdfdodocumento(const QVariant& guardado, int tiponota, const QString& codigo, const QString& cpf, const QString& chave) {
  const QString pasta = estadofiscal().pastanfe;
  const QString anterior = guardado.isNull() ? QString() : guardado.toString();
  if (!anterior.isEmpty() && common::dentrodapasta(anterior, pasta)) return anterior;
  static const QRegularExpression chavevalida(QStringLiteral("^[0-9A-Z]{44}$"));
  if (!chavevalida.match(chave).hasMatch()) return {};
  const QString cliente = pastadocliente(pasta, tiponota, codigo, cpf);
  return cliente.isEmpty() ? QString() : QDir(cliente).filePath(chave + QStringLiteral(".PDF"));
}

// A service invoice's PDF: "NotaFiscal-", the municipality's number and
// ".PDF" in the client folder; empty without a number that can name a file.
QString pdfdanfse(const QString& codigo, const QString& numeronfse) {
  const QString nome = QStringLiteral("NotaFiscal-") + numeronfse.trimmed() + QStringLiteral(".PDF");
  if (numeronfse.trimmed().isEmpty() || !common::nomedearquivo(nome)) return {};
  const QString cliente = pastadocliente(estadofiscal().pastanfse, 4, codigo, {});
  return cliente.isEmpty() ? QString() : QDir(cliente).filePath(nome);
}

// The NFC-e's QR text from its document: the authorised file the note
// names (inside the NFC-e folder), else in the client folder the
// authorised, the signed or the generated file of the key.
QString qrcodedanfce(const QVariant& xmlproc, const QString& cpf, const QString& chave) {
  const QString pasta = estadofiscal().pastanfe;
  QStringList arquivos;
  if (!xmlproc.isNull() && common::dentrodapasta(xmlproc.toString(), pasta)) arquivos << xmlproc.toString();
  const QString cliente = pastadocliente(pasta, 5, {}, cpf);
  if (!cliente.isEmpty() && common::nomedearquivo(chave))
    for (const char* sufixo : {"-procNFe.XML", "-nfe_assinado.XML", "-nfe.XML"})
      arquivos << QDir(cliente).filePath(chave + QLatin1String(sufixo));
  for (const QString& arquivo : arquivos) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString qr = qrcodedodocumento(f.readAll());
    if (!qr.isEmpty()) return qr;
  }
  return {};
}

// The municipality's page: the configured start, the first value, the
// configured middle and the last value, each value percent-encoded. Empty
// unless the result is an http or https address with a host.
QString paginadanfse(const QString& inicio, const QString& primeiro, const QString& meio, const QString& ultimo) {
  const auto valor = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
  const QString endereco = inicio.trimmed() + valor(primeiro) + meio.trimmed() + valor(ultimo);
  const QUrl url(endereco, QUrl::StrictMode);
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
    return {};
  return endereco;
}

// "Erro na linha: L N" titled with the routine's tag. A failure up to the
// preparation ends the routine (nothing unchecked or unstaged is printed),
// as does a failed print; any other step goes on with the next one.
ui::StepRunner::Handler relataerro(const QString& titulo, int ultimopassoprotegido, const QList<int>& finais) {
  return [=](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(
        (QStringLiteral("Erro na linha: %1 %2").arg(passo).arg(e.number()) + QStringLiteral(" - ") + platform::errorText(e)),
        ui::vbExclamation, titulo);
    if (passo <= ultimopassoprotegido || finais.contains(passo)) return ui::StepRunner::goTo(Final);
    return ui::StepRunner::next();
  };
}

}  // namespace

void pedidos::idanfe_Click() {
  const int modo = common::shared().tiponota;
  const common::IssuingCompany& empresa = common::empresa();
  const QString numero = t[11]->text();
  const QString municipio = cbws->currentText().left(7);
  common::ReportRequest& rel = common::relatorio();
  const ui::WaitCursor ocupado;
  // Held from the staging to the end of the print.
  std::optional<db::StagingLock> trava;
  db::RecordSet nota;
  QString endereco, subendereco;

  ui::StepRunner r;
  const auto prepara = [&] {
    if (!Prepararnota(trava)) r.jump(Final);
  };
  const auto titulo = [&](const char* modelo) {
    rel.titulorelatorio = QStringLiteral("Nota Fiscal Eletronica ") + nomedocliente();
    rel.nomerelatorio = QString::fromLatin1(modelo);
  };
  const auto selecoes = [&] {
    rel.formulaselecao = selecaodanota(numero);
    rel.formulaselecao2 = selecaodositens(numero);
  };
  const auto imprime = [&] {
    core::imprimerelatorio();
    r.jump(Final);
  };
  const auto recusa = [&](const QString& texto) {
    avisa(texto);
    r.jump(Final);
  };

  r.step(10,
         [&] {
           if (modo == 3 || modo == 5) return;
           if (modo != 4) return r.jump(Final);
           if (empresa.destinonfse != common::NfseDestino::Prefeitura) return r.jump(500);
           r.jump(municipio == QLatin1String("4314902") ? 200 : 300);
         })
      // The NF-e or NFC-e: saved, sent and authorised.
      .step(20, [&] { nota = cabecalhodanota(modo, numero); })
      .step(30,
            [&] {
              if (!tem(nota)) recusa(NaoSalva);
            })
      .step(40,
            [&] {
              if (!nota["transmitida"].toBool() || nota["autorizacao"].isNull()) recusa(NaoAutorizada);
            })
      .step(50, prepara)
      .step(60,
            [&] {
              if (modo == 5)
                gravaqrcode(common::bnc1(), numero,
                            qrcodedanfce(nota.value(QStringLiteral("xmlproc")), Text13[0]->text(), texto(44)));
            })
      .step(70, [&] { titulo(modo == 3 ? "danfe" : "NFCE"); })
      .step(80,
            [&] {
              rel.arquivoxml.clear();  // a path of an earlier print is never written to
              rel.arquivoxml =
                  pdfdodocumento(nota.value(QStringLiteral("arqpdf")), modo, texto(0).left(5), Text13[0]->text(), texto(44));
            })
      .step(90,
            [&] {
              if (!rel.arquivoxml.isEmpty())
                gravanocabecalho(common::bnc(), modo, identidadedanota(modo, numero, empresa),
                                 {{QStringLiteral("arqpdf"), rel.arquivoxml}});
            })
      .step(100, selecoes)
      .step(110, imprime)
      // The service invoice of 4314902: printed as the form holds it.
      .step(200, prepara)
      .step(210,
            [&] {
              titulo("danfers");
              rel.arquivoxml.clear();
              const db::RecordSet salva = cabecalhodanota(4, numero);
              rel.arquivoxml = pdfdanfse(texto(0), coluna(salva, QStringLiteral("numeronfse")));
            })
      .step(220, selecoes)
      .step(230, imprime)
      // Any other service invoice: the DSF layout printed, the others on
      // the municipality's page.
      .step(300, [&] { nota = cabecalhodanota(4, numero); })
      .step(310,
            [&] {
              if (empresa.provedornfse == 1) return;
              db::RecordSet rs;
              rs.open(common::bancsenha(), QStringLiteral("SELECT endereconfe, subendereco FROM impressaonfse WHERE cnpj = ?"),
                      {company::cnpjdeimpressao(empresa.cnpjempresa)});
              if (!tem(rs)) return recusa(SemEndereco);
              endereco = rs["endereconfe"].text();
              subendereco = rs["subendereco"].text();
            })
      .step(320,
            [&] {
              if (!tem(nota)) recusa(NaoSalva);
            })
      .step(330,
            [&] {
              if (coluna(nota, QStringLiteral("codigoverificacao")).trimmed().isEmpty()) recusa(NaoAutorizada);
            })
      .step(340,
            [&] {
              if (municipio != QLatin1String("3304557")) return;
              const QString codigo = coluna(nota, QStringLiteral("codigoverificacao")).remove(QLatin1Char('-'));
              const QString pagina = paginadanfse(endereco, coluna(nota, QStringLiteral("numeronfse")), subendereco, codigo);
              if (pagina.isEmpty()) return recusa(SemEndereco);
              ui::shell().openDocument(pagina);
              r.jump(Final);
            })
      .step(350,
            [&] {
              if (empresa.provedornfse == 1)
                prepara();
              else
                r.jump(400);
            })
      .step(360,
            [&] {
              titulo("danfedsf");
              rel.arquivoxml.clear();
              rel.arquivoxml = pdfdanfse(texto(0), coluna(nota, QStringLiteral("numeronfse")));
            })
      .step(370, selecoes)
      .step(380, imprime)
      .step(400,
            [&] {
              const QString pagina = paginadanfse(endereco, coluna(nota, QStringLiteral("codigoverificacao")), subendereco,
                                                  coluna(nota, QStringLiteral("numeronfse")));
              if (pagina.isEmpty()) return recusa(SemEndereco);
              ui::shell().openDocument(pagina);
              r.jump(Final);
            })
      // The NFS-e of the national issuer: the program's own print of its
      // fields, once the issuer gave its key.
      .step(500, [&] { nota = cabecalhodanota(4, numero); })
      .step(510,
            [&] {
              if (!tem(nota)) return recusa(NaoSalva);
              if (coluna(nota, QStringLiteral("chave nfse")).trimmed().isEmpty()) recusa(NaoAutorizada);
            })
      .step(520, prepara)
      .step(530,
            [&] {
              titulo("danfenfse");
              rel.arquivoxml.clear();
              rel.arquivoxml = pdfdanfse(texto(0), coluna(nota, QStringLiteral("numeronfse")));
            })
      .step(540, selecoes)
      .step(550, imprime)
      .step(Final, [] {});
  r.run(relataerro(QStringLiteral("Idanfe"), 50, {110, 200, 230, 300, 310, 320, 330, 340, 350, 380, 400, 500, 510, 520, 530, 540, 550}));
}

void pedidos::CommandXPFree29_Click() {
  if (common::shared().tiponota != 3) return;
  const common::IssuingCompany& empresa = common::empresa();
  const QString numero = t[11]->text();
  common::ReportRequest& rel = common::relatorio();
  const ui::WaitCursor ocupado;
  std::optional<db::StagingLock> trava;
  db::RecordSet nota;

  ui::StepRunner r;
  const auto recusa = [&](const QString& texto) {
    avisa(texto);
    r.jump(Final);
  };
  r.step(10, [&] { nota = cabecalhodanota(3, numero); })
      .step(20,
            [&] {
              if (!tem(nota)) recusa(NaoSalva);
            })
      .step(30,
            [&] {
              if (nota["protocolo cce"].text().trimmed().isEmpty())
                recusa(QStringLiteral("Esta Carta de Correção Não Esta Autorizada!!"));
            })
      .step(40,
            [&] {
              if (!preparacce(trava)) r.jump(Final);
            })
      .step(50,
            [&] {
              rel.titulorelatorio = QStringLiteral("Carta de Correção:  ") + nomedocliente();
              rel.nomerelatorio = QStringLiteral("cce");
            })
      .step(60,
            [&] {
              rel.arquivoxml.clear();
              rel.arquivoxml = pdfdodocumento(nota.value(QStringLiteral("arqpdf")), 3, texto(0).left(5), {}, texto(44));
            })
      .step(70,
            [&] {
              if (!rel.arquivoxml.isEmpty())
                gravanocabecalho(common::bnc(), 3, identidadedanota(3, numero, empresa),
                                 {{QStringLiteral("arqpdf"), rel.arquivoxml}});
            })
      .step(80, [&] { rel.formulaselecao = selecaodanota(numero); })
      .step(90, [] { core::imprimerelatorio(); })
      .step(Final, [] {});
  r.run(relataerro(QStringLiteral("Icce"), 40, {90}));
}

bool pedidos::preparacce(std::optional<db::StagingLock>& trava) {
  constexpr int PassoTrava = 20;
  const common::IssuingCompany& empresa = common::empresa();
  const QString numero = t[11]->text();
  const int carta = estado.cceescolhida;
  bool preparada = true;
  const ui::WaitCursor ampulheta;

  ui::StepRunner r;
  r.step(PassoTrava, [&trava] { db::holdStaging(trava); })
      .step(30,
            [&preparada] {
              if (!common::executaprocedure(common::chave::BNC1, QStringLiteral("EXCLUI_NOTA"))) preparada = false;
            })
      // A company without a row keeps the values loaded before.
      .step(40, [&empresa] { core::carregaempresa(empresa.cnpjempresa); })
      .step(50, [&] {
        const bool feita = empresa.numeroempresas < 2
                               ? common::executaprocedure(common::chave::BNC, QStringLiteral("gravacce1"), {numero, true, carta})
                               : common::executaprocedure(common::chave::BNC, QStringLiteral("gravacce"),
                                                          {numero, true, empresa.cnpjempresa, carta});
        if (!feita) preparada = false;
      });
  r.run([&preparada](int passo, const platform::NumberedError& e) {
    preparada = false;
    ui::dialogs().msgBox(QStringLiteral("ERRO %1 NA LINHA %2 - %3").arg(e.number()).arg(passo).arg(platform::errorText(e)),
                         ui::vbExclamation, QStringLiteral("errprin2"));
    // Without the lock another station may be staging its own note.
    return passo == PassoTrava ? ui::StepRunner::stop() : ui::StepRunner::next();
  });
  return preparada;
}

}  // namespace fiscal
