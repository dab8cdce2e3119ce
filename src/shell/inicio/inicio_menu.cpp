// The main window's menu items: who may use them and what each one does.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>

#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "core/programs.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "registers/client_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "shell/help_record.h"
#include "shell/inicio/inicio.h"

namespace shell {
namespace {

// The enabled state an action keeps: a hidden action reads disabled, so
// it is read while shown for a moment, without telling anybody.
bool habilitadomantido(QAction* a) {
  if (a->isVisible()) return a->isEnabled();
  const QSignalBlocker silencio(a);
  a->setVisible(true);
  const bool habilitada = a->isEnabled();
  a->setVisible(false);
  return habilitada;
}

}  // namespace

bool inicio::habilitado(const QString& nome) const {
  for (const ItemMenu* i = itemmenu(nome); i; i = i->pai.isEmpty() ? nullptr : itemmenu(i->pai)) {
    QAction* a = item(i->nome);
    if (!a || !habilitadomantido(a)) return false;
  }
  return itemmenu(nome) != nullptr;
}

bool inicio::concedido(const QString& nome) const {
  const ItemMenu* i = itemmenu(nome);
  return i && security::concedido(i->legenda, i->formulario);
}

void inicio::despacha(const QString& nome) {
  const ItemMenu* i = itemmenu(nome);
  if (!i || i->tipo == TipoItem::Submenu || i->tipo == TipoItem::Separador) return;
  if (!podeusar(nome)) return;
  executa(*i);
}

void inicio::executa(const ItemMenu& i) {
  switch (i.tipo) {
    case TipoItem::Formulario:
      abreformulario(i);
      return;
    case TipoItem::Especial:
      break;
    default:
      return;
  }
  switch (i.acao) {
    case AcaoEspecial::CupomFiscal:
      cupomfiscal();
      break;
    case AcaoEspecial::FolhaTimbrada:
      folhatimbrada();
      break;
    case AcaoEspecial::AtivarAjuda:
      ativarajuda();
      break;
    case AcaoEspecial::ProcurarAtualizacoes:
      procuraratualizacoes();
      break;
    case AcaoEspecial::CompactarBanco:
      compactarbanco();
      break;
    case AcaoEspecial::SairDoPrograma:
      sairdoprograma();
      break;
    case AcaoEspecial::Nenhuma:
      break;
  }
}

bool inicio::perguntaempresa(Empresa modo) {
  common::IssuingCompany& e = common::empresa();
  if (modo == Empresa::Sim) e.filtrocnpjativo = false;
  if (e.numeroempresas > 1) {
    if (!common::escolheempresa()) return false;
    common::empresa().filtrocnpjativo = true;
  }
  return true;
}

bool inicio::checanfce() {
  const common::IssuingCompany& e = common::empresa();
  const QString titulo = common::shared().titulomsg;
  if (e.idtokennfce.trimmed().isEmpty()) {
    ui::dialogs().msgBox(
        QStringLiteral("Por Favor O CODIGO IDTOKEN NÃO ESTÁ PREENCHIDO ISTO IMPOSSIBILITA A EMISSÃO DE NFCE VÁ NO "
                       "CADASTRO DA EMPRESA E CADASTRE-O!!"),
        ui::vbExclamation, titulo);
    return false;
  }
  if (e.cscnfce.trimmed().isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("Por Favor O CODIGO CSC NÃO ESTÁ PREENCHIDO ISTO IMPOSSIBILITA A EMISSÃO DE NFCE VÁ NO "
                                        "CADASTRO DA EMPRESA E CADASTRE-O!!"),
                         ui::vbExclamation, titulo);
    return false;
  }
  return true;
}

void inicio::abreformulario(const ItemMenu& i) {
  // A screen not built into this version opens nothing, and its item stays
  // so that rights can be granted on it.
  if (!ui::forms().has(i.formulario)) {
    mensagem(QStringLiteral("Esta tela ainda não está disponível: ") + i.legenda);
    return;
  }
  if (i.barra == Barra::OcultaAntes) common::barraprincipal(false);
  if (i.empresa != Empresa::Nao && !perguntaempresa(i.empresa)) {
    // No form opens to bring the toolbar back.
    if (i.barra == Barra::OcultaAntes) common::barraprincipal(true);
    mensagem(QStringLiteral("Nenhuma empresa escolhida: ") + i.legenda + QStringLiteral(" precisa de uma."));
    return;
  }
  // The NFC-e's token and code are those of the company just chosen.
  if (i.checanfce && !checanfce()) {
    if (i.barra == Barra::OcultaAntes) common::barraprincipal(true);
    return;
  }
  common::Shared& sh = common::shared();
  if (i.tiponota != 0) sh.tiponota = qint16(i.tiponota);
  if (!i.chaveensaio.isEmpty()) sh.chaveensaio = i.chaveensaio;
  if (!i.opcaoform.isEmpty()) sh.opcaoform = i.opcaoform;
  if (i.etapa != 0) sh.etapa = i.etapa;
  if (i.empresapelomenu != 0) sh.empresapelomenu = i.empresapelomenu;
  // The key another form left behind is not handed to this one.
  if (i.semcodigo) sh.codigoselecionado.clear();
  if (i.barra == Barra::Oculta) common::barraprincipal(false);
  try {
    switch (i.exibicao) {
      case Exibicao::Modal:
        ui::forms().show(i.formulario, ui::ShowMode::Modal);
        break;
      case Exibicao::Livre:
        ui::forms().show(i.formulario, ui::ShowMode::Free);
        break;
      case Exibicao::Separada:
        if (ui::FormBase* f = ui::forms().get(i.formulario)) {
          // A window of its own, centred, without minimise and maximise buttons.
          if (!f->isVisible()) {
            f->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
            if (QScreen* s = QGuiApplication::primaryScreen()) f->move(s->availableGeometry().center() - f->rect().center());
          }
          ui::forms().show(i.formulario, ui::ShowMode::Free);
        }
        break;
    }
  } catch (const std::exception& e) {
    // The toolbar comes back: no form is there to bring it back when it closes.
    common::barraprincipal(true);
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("Não foi possível abrir a tela %1: %2").arg(i.legenda, platform::errorText(e)));
    return;
  }
  if (i.ponteiropadrao) security::ponteiropadrao();
}

bool inicio::iniciaprograma(const QString& nome) {
  const QString caminho = QFileInfo(core::programa(nome)).absoluteFilePath();
  if (!QFileInfo(caminho).isFile()) {
    common::exibemensagem(QStringLiteral("Arquivo não Encontrado!"));
    return false;
  }
  if (!ui::shell().startProgram(caminho, {})) {
    common::exibemensagem(QStringLiteral("Não foi possível iniciar o programa %1").arg(caminho));
    return false;
  }
  return true;
}

void inicio::cupomfiscal() { iniciaprograma(QStringLiteral("cupons")); }

void inicio::folhatimbrada() {
  if (!ui::forms().has(QStringLiteral("Nrelatorios"))) {
    mensagem(QStringLiteral("Esta tela ainda não está disponível: Folha Timbrada"));
    return;
  }
  ui::forms().noteActivated(*this);
  security::direitos().podeimprimir = true;
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("ftimbre");
  r.titulorelatorio = QStringLiteral("Folha Timbrada");
  core::imprimerelatorio();
}

void inicio::ativarajuda() {
  // A row holding the user's name is the mark that the tips are not wanted;
  // one mark goes.
  bool achou = false;
  const QString usuario = security::usuario().usuariologado;
  // A mark that cannot be read or deleted is passed over.
  ui::resumeNext([&] {
    if (usuario.trimmed().isEmpty()) return;
    achou = tiramarcadedicas(common::bnc2(), usuario);
  });
  security::usuario().dicasativas = true;
  if (!achou) common::exibemensagem(QStringLiteral("Ajuda Ja esta Ativa!"));
  ui::resumeNext([] {
    if (ui::forms().has(QStringLiteral("dicas"))) ui::forms().show(QStringLiteral("dicas"));
  });
}

void inicio::procuraratualizacoes() {
  // A correction that fails is passed over: the maintenance program follows.
  if (common::confirma(QStringLiteral("Corrigir Cadastro De clientes")))
    ui::resumeNext([] { registers::corrigepostos(db::connections().get(QStringLiteral("BNC"))); });
  // The maintenance program takes over; without it the program stays.
  if (iniciaprograma(QStringLiteral("harbora"))) ui::shell().endProgram(0);
}

void inicio::compactarbanco() { iniciaprograma(QStringLiteral("harbora")); }

void inicio::sairdoprograma() {
  const int resposta =
      ui::dialogs().msgBox(QStringLiteral("Deseja Sair do Programa"), ui::vbYesNo + ui::vbQuestion, common::shared().titulomsg);
  if (resposta == ui::vbYes || security::usuario().usuariologado.trimmed().isEmpty()) ui::shell().endProgram(0);
}

}  // namespace shell
