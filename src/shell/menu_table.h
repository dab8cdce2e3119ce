#pragma once
// The main window's menu tree, one row per item in menu order, and what
// each item does when clicked: the form it opens and how, the company
// question and the shared values it sets first.

#include <QString>
#include <vector>

namespace shell {

enum class TipoItem {
  Submenu,
  Separador,
  Formulario,  // opens a form
  Nenhuma,     // does nothing
  Especial,    // one of the actions of AcaoEspecial
};

enum class AcaoEspecial {
  Nenhuma,
  CupomFiscal,
  FolhaTimbrada,
  AtivarAjuda,
  ProcurarAtualizacoes,
  CompactarBanco,
  SairDoPrograma
};

enum class Exibicao {
  Livre,     // modeless, a child window of the main window
  Modal,     // modal, a window of its own
  Separada,  // modeless, a window of its own centred on the screen
};

enum class Barra {
  Mantida,     // the toolbar is left alone
  Oculta,      // hidden just before the form opens
  OcultaAntes  // hidden before the company question, and stays hidden when it is cancelled
};

enum class Empresa {
  Nao,
  Sim,           // filtrocnpj emptied, then the company question
  FiltroMantido  // the company question, filtrocnpj kept until a company is chosen
};

struct ItemMenu {
  QString nome;     // the item's object name
  QString legenda;  // its caption
  QString pai;      // the menu that holds it; "" for the two top-level menus
  TipoItem tipo = TipoItem::Nenhuma;
  QString formulario;
  Exibicao exibicao = Exibicao::Livre;
  Barra barra = Barra::Mantida;
  Empresa empresa = Empresa::Nao;
  AcaoEspecial acao = AcaoEspecial::Nenhuma;
  // Shared values set before the form opens; unset where 0 or empty.
  int tiponota = 0;
  QString chaveensaio;
  QString opcaoform;
  int etapa = 0;
  int empresapelomenu = 0;
  bool ponteiropadrao = false;  // the pointer back to normal after opening
  bool checanfce = false;       // the NFC-e token and code are checked first
  bool oculto = false;          // hidden from the start
  bool semcodigo = false;       // opens with no key handed in: codigoselecionado emptied
};

// Every item, in menu order: "cad" ("Principal") with its tree, then
// "confg" ("Configur") with its own.
const std::vector<ItemMenu>& itensmenu();
// The row of the item of that name, or nullptr.
const ItemMenu* itemmenu(const QString& nome);

}  // namespace shell
