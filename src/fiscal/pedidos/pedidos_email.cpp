// The fiscal documents' mail to the note's client: the correction letter or
// the cancellation from the letters' panel, the authorised NF-e or the
// service invoice from the note itself. Every file is looked for in the
// note's client folder (a stored path counts only inside the company's
// fiscal folder), every value of the form is escaped in the HTML body, and
// a mail the server did not take is told as such.

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QUrl>
#include <array>
#include <optional>

#include "common/fixed_fields.h"
#include "common/folders.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "fiscal/email_record.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/pedidos/pedidos.h"
#include "mail/outlook_mail.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/floating_panel.h"

namespace fiscal {
namespace {

const QString FaltaNfe = QStringLiteral("Arquivo da Nfe não encontrado ou ainda Não foi gerado!!");
const QString FaltaNfse = QStringLiteral("Arquivo da Nfs-e não encontrado ou ainda Não foi gerado!!");
const QString NaoEnviado = QStringLiteral("Não foi possível enviar o e-mail.");
const QString AssuntoCarta = QStringLiteral("Carta de Correção Nota Fiscal Eletrônica");

// The public NF-e query page when the installation names none.
const QString PaginaConsultaPadrao =
    QStringLiteral("https://www.nfe.fazenda.gov.br/portal/FormularioDePesquisa.aspx?tipoconsulta=completa");

// --- The bodies ---------------------------------------------------------------

enum Documento { Carta, Nfe, Nfse };

enum class Campo { Nada, Texto, Pedido, Chave, Protocolo, Link, Empresa };

struct Item {
  Campo campo;
  const char* texto;
};
constexpr Item T(const char* texto) { return {Campo::Texto, texto}; }
constexpr Item V(Campo campo) { return {campo, nullptr}; }
constexpr Item X{Campo::Nada, nullptr};

// The items of each body in their order, one column per document.
constexpr std::array<std::array<Item, 3>, 22> Corpos{{
    {T("<B>Caro Cliente,</B><br><br><br>"), T("<B>Caro Cliente,</B><br><br><br>"), T("<B>Caro Cliente,</B><br><br><br>")},
    {T("Estamos encaminhando em anexo o arquivo de Carta de Correção CC-e da Nota Fiscal eletrônica<br><br>"),
     T("Estamos encaminhando o link para consulta da Nota Fiscal Eletrônica<br><br>"),
     T("Estamos encaminhando o XML da Nota Fiscal de Serviços Eletrônica <br><br>")},
    {T("Referente ao Pedido: <b>"), T("Referente ao Pedido: <b>"), T("Referente a Nosso Orçamento : <b>")},
    {V(Campo::Pedido), V(Campo::Pedido), V(Campo::Pedido)},
    {T("</b><br><br>"), T("</b><br><br>"), T("</b><br><br>")},
    {T("Para Consultar sua Nfe clique no link abaixo:"), T("Para Consultar entre no Site de Receita :"), X},
    {T("<br><br>"), T("<br><br>"), X},
    {V(Campo::Link), X, X},
    {T("<br><br>"), X, X},
    {T("Informe o Número abaixo em Chave de acesso "), T("Informe o Número abaixo em Chave de acesso "), X},
    {V(Campo::Chave), V(Campo::Chave), X},
    {T("<br><br>"), T("<br><br>"), X},
    {T("Segue o número do Protocolo de Autorização CC-e: "), T("Segue o número do Protocolo de Autorização: "),
     T("Segue o número do Protocolo de Autorização: ")},
    {V(Campo::Protocolo), V(Campo::Protocolo), V(Campo::Protocolo)},
    {T("<br><br>"), T("<br><br>"), T("<br><br>")},
    {T("Em Anexo esta o arquivo XML da CC-e "), T("Em Anexo esta o arquivo XML da NFe "),
     T("Em Anexo esta o arquivo XML da NFSe ")},
    {T("<br><br>"), T("<br><br>"), T("<br><br>")},
    {T("Para Maiores informações ou caso haja alguma dúvida, entre em contato conosco."),
     T("Para Maiores informações ou caso haja alguma dúvida, entre em contato conosco."),
     T("Para Maiores informações ou caso haja alguma dúvida, entre em contato conosco.")},
    {T("<br><br><br>"), T("<br><br><br>"), T("<br><br><br>")},
    {T("Atenciosamente."), T("Atenciosamente."), T("Atenciosamente.")},
    {T("<br><br><br>"), T("<br><br><br>"), T("<br><br><br>")},
    {V(Campo::Empresa), V(Campo::Empresa), V(Campo::Empresa)},
}};

// Text for an HTML element or a single-quoted attribute.
QString escapa(const QString& texto) { return texto.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;")); }

// The anchor to the public NF-e query page, its host as its text; none
// when the configured page is not a web address.
QString linkconsulta() {
  const QString pagina = common::instalacao().paginaconsultanfe;
  const QUrl url(pagina.isEmpty() ? PaginaConsultaPadrao : pagina, QUrl::StrictMode);
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || (esquema != QLatin1String("https") && esquema != QLatin1String("http")) || url.host().isEmpty())
    return {};
  return QStringLiteral("<a href='") + escapa(url.toString(QUrl::FullyEncoded)) + QStringLiteral("'>") + escapa(url.host()) +
         QStringLiteral("</a>");
}

struct ValoresCorpo {
  QString pedido, chave, protocolo;
};

QString montacorpo(Documento documento, const ValoresCorpo& v) {
  QString corpo;
  for (const auto& linha : Corpos) {
    const Item& item = linha[size_t(documento)];
    switch (item.campo) {
      case Campo::Nada:
        break;
      case Campo::Texto:
        corpo += QString::fromUtf8(item.texto);
        break;
      case Campo::Pedido:
        corpo += escapa(v.pedido);
        break;
      case Campo::Chave:
        corpo += escapa(v.chave);
        break;
      case Campo::Protocolo:
        corpo += escapa(v.protocolo);
        break;
      case Campo::Link:
        corpo += linkconsulta();
        break;
      case Campo::Empresa:
        corpo += escapa(common::empresa().nomeempresa);
        break;
    }
  }
  return corpo;
}

// --- The files ----------------------------------------------------------------

// A file named within a folder; empty when the folder or the name cannot
// stand (a name with a separator climbs out of its folder).
QString arquivona(const QString& pasta, const QString& nome) {
  if (pasta.isEmpty() || !common::nomedearquivo(nome)) return {};
  return QDir(pasta).filePath(nome);
}

// A stored path counts only inside the fiscal folder of its kind.
bool guardado(const QString& caminho, const QString& pasta) {
  return !caminho.isEmpty() && common::dentrodapasta(caminho, pasta);
}

// A failure of a step: its number and description, the step's label.
void relataerro(int numero, const QString& descricao, int passo) {
  ui::dialogs().msgBox(QStringLiteral("Erro ") + QString::number(numero) + u' ' + descricao + QStringLiteral(" - na linha ") +
                           QString::number(passo),
                       ui::vbExclamation, QStringLiteral("errcmnd"));
}

// Runs the handler's steps; a failure shows the error box and ends it.
template <class F>
void protegido(int& passo, F&& passos) {
  try {
    passos();
  } catch (const platform::NumberedError& e) {
    relataerro(e.number(), e.description(), passo);
  } catch (const std::exception& e) {
    relataerro(5, QString::fromLocal8Bit(e.what()), passo);
  }
}

}  // namespace

// The start both buttons share: the addresses the user picked among the
// client's, or none (nothing more to do).
static std::optional<QString> escolheenderecos(pedidos& f) {
  common::shared().opcaoform = QStringLiteral("1");
  f.estado.emailcliente.clear();
  if (f.texto(0).trimmed().isEmpty()) return std::nullopt;
  f.estado.emailcliente = common::pegaemails(f.texto(0).left(5));
  if (f.estado.emailcliente.isEmpty()) return std::nullopt;
  return f.estado.emailcliente;
}

void pedidos::CommandXPFree12_Click() {
  int passo = 10;
  protegido(passo, [&] {
    const std::optional<QString> para = escolheenderecos(*this);
    if (!para) return;
    passo = 20;
    common::Shared& s = common::shared();
    const int tipo = s.tiponota;
    if (tipo != 3 && tipo != 5) {
      vbacc->hide();
      return;
    }
    // The letter and the cancellation carry the NF-e names for both
    // documents; an NFC-e's client folder is its consumer's.
    passo = 30;
    const QString pasta = pastadocliente(estadofiscal().pastanfe, tipo, texto(0), tipo == 5 ? Text13[0]->text() : QString());
    const QString nome = op[4]->isChecked() ? texto(44) + QStringLiteral("-procNFe-can.XML")
                                            : texto(44) + QStringLiteral("-procNFe-CC-e") + QString::number(estado.numerocce) +
                                                  QStringLiteral(".XML");
    s.caminhoarquivo = arquivona(pasta, nome);
    common::relatorio().arquivoxml = s.caminhoarquivo;
    passo = 40;
    const QString corpo = montacorpo(Carta, {texto(0), texto(44), estado.protocolocce});
    passo = 50;
    const QString arquivo = common::arquivoexistente(s.caminhoarquivo);
    if (arquivo.isEmpty()) {
      common::exibemensagem(FaltaNfe, ui::vbExclamation, s.titulomsg);
    } else {
      bool enviado = false;
      {
        const ui::WaitCursor ampulheta;
        enviado = mail::enviaemailnfe(corpo, *para, AssuntoCarta, texto(11), arquivo, QString());
      }
      if (!enviado) common::exibemensagem(NaoEnviado, ui::vbExclamation, s.titulomsg);
    }
    passo = 60;
    vbacc->hide();
  });
}

void pedidos::CommandXPFree3_Click() {
  int passo = 10;
  protegido(passo, [&] {
    const std::optional<QString> para = escolheenderecos(*this);
    if (!para) return;
    common::Shared& s = common::shared();
    const int tipo = s.tiponota;
    const QString cnpj = common::formatacamponumero(common::empresa().cnpjempresa, 0);
    if (tipo == 4) {
      passo = 40;
      const QString corpo = montacorpo(Nfse, {texto(0), {}, texto(46)});
      passo = 50;
      QString caminho;
      const QString uninfe = common::configuracoes().pastauninfe;
      if (!uninfe.isEmpty()) {
        const QString pastanfse = QDir(core::startup().pastadados).filePath(cnpj + QStringLiteral("/nfse"));
        caminho = arquivona(pastadocliente(pastanfse, 4, texto(0), {}),
                            QStringLiteral("nfse_") + cnpj + u'_' + texto(11) + QStringLiteral("-env-loterps.xml"));
        if (common::arquivoexistente(caminho).isEmpty()) {
          common::exibemensagem(
              QStringLiteral("Arquivo ") + caminho + QStringLiteral(" da Nfs-e não encontrado ou ainda Não foi gerado!!"),
              ui::vbExclamation, s.titulomsg);
          return;
        }
      } else {
        passo = 60;
        caminho = arquivona(pastadocliente(estadofiscal().pastanfse, 4, texto(0), {}),
                            QStringLiteral("NotaFiscal-") + Label14[35]->text().trimmed() +
                                (op[4]->isChecked() ? QStringLiteral("-nfse-Can.xml") : QStringLiteral("-nfse.xml")));
      }
      s.caminhoarquivo = caminho;
      passo = 70;
      const ui::WaitCursor ampulheta;
      passo = 80;
      const QString arquivo = common::arquivoexistente(caminho);
      if (arquivo.isEmpty()) {
        common::exibemensagem(FaltaNfse, ui::vbExclamation, s.titulomsg);
        return;
      }
      ui::dialogs().msgBox(QFileInfo(arquivo).fileName(), ui::vbOKOnly, {});
      if (mail::enviaemailnfe(corpo, *para, QStringLiteral("Nota Fiscal de Serviços Eletrônica"), texto(11), arquivo, QString()))
        ui::dialogs().msgBox(QStringLiteral("Pronto!!"), ui::vbExclamation, s.titulomsg);
      else
        common::exibemensagem(NaoEnviado, ui::vbExclamation, s.titulomsg);
    } else if (tipo == 3) {
      passo = 40;
      db::RecordSet& rsnotas = db::sharedRecordSet(QStringLiteral("rsnotas"));
      const ArquivosNfe guardados = learquivosnfe(rsnotas);
      const QString pastanfe = estadofiscal().pastanfe;
      QString caminho;
      if (guardados.xmlproc && guardado(*guardados.xmlproc, pastanfe)) {
        caminho = *guardados.xmlproc;
        // A PDF path outside the fiscal folder is no file of this note.
        common::relatorio().arquivoxml = guardado(guardados.arqpdf, pastanfe) ? guardados.arqpdf : QString();
      } else {
        // None stored, or one that lies elsewhere: the client folder's.
        caminho = arquivona(pastadocliente(pastanfe, 3, texto(0), {}), texto(44) + QStringLiteral("-procNFe.XML"));
        if (!caminho.isEmpty()) gravaxmlproc(rsnotas, caminho);
      }
      s.caminhoarquivo = caminho;
      passo = 50;
      const QString corpo = montacorpo(Nfe, {texto(0), texto(44), texto(46)});
      passo = 60;
      const QString arquivo = common::arquivoexistente(caminho);
      if (arquivo.isEmpty()) {
        common::exibemensagem(FaltaNfe, ui::vbExclamation, s.titulomsg);
        return;
      }
      // The extra file is the note's PDF: a letter's or another note's XML
      // the last fiscal command left there does not go with this mail.
      const QString extra = common::relatorio().arquivoxml;
      const bool pdf = guardado(extra, pastanfe) && extra.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
      bool enviado = false;
      {
        const ui::WaitCursor ampulheta;
        enviado = mail::enviaemailnfe(corpo, *para, QStringLiteral("Nota Fiscal Eletrônica"), texto(11), arquivo,
                                      pdf ? extra : QString());
      }
      if (!enviado) common::exibemensagem(NaoEnviado, ui::vbExclamation, s.titulomsg);
    }
  });
}

}  // namespace fiscal
