/*
 * Builds the menu places that messages send the user to, and turns a place into text. Each
 * accessor in caminhos keeps its place in a function-local static, built on the first call and
 * then handed out by const reference, so callers share one object. The helpers above them fill in
 * the parts those places have in common. comcaminho appends to a message the text descrevecaminho
 * makes from the menu captions, followed by the parts on the form.
 */
#include "common/menu_path.h"

namespace common {
namespace {

using P = CaminhoMenu::Parte;

const QString kConfiguracoes = QStringLiteral("Configurações");
const QString kArquivos = QStringLiteral("Arquivos");
const QString kSistema = QStringLiteral("Configurações do Sistema");

// An item of the main menu's Arquivos, with nothing to look for on its form.
CaminhoMenu arquivo(const char* submenu, const char* item) {
  // The captions stand in the order of the clicks, which descrevecaminho keeps; they go through
  // fromUtf8 because some carry accents, as "Serviços" does.
  return {{kArquivos, QString::fromUtf8(submenu), QString::fromUtf8(item)}, {}};
}

QString palavra(P::Tipo tipo) {
  switch (tipo) {
    case P::Aba:
      return QStringLiteral("aba");
    case P::Quadro:
      return QStringLiteral("quadro");
    case P::Campo:
      return QStringLiteral("campo");
    case P::Botao:
      return QStringLiteral("botão");
  }
  // Reached only by a value outside the enumeration; a new Tipo needs its own case above, or its
  // caption is shown with no word before it.
  return {};
}

// A box of the first tab of the system settings.
CaminhoMenu configuracao(const char* quadro, const char* campo) {
  return {
      {kConfiguracoes, kSistema},
      {{P::Aba, QStringLiteral("Multas e Moras")}, {P::Quadro, QString::fromUtf8(quadro)}, {P::Campo, QString::fromUtf8(campo)}}};
}

// An item of the registers menu.
CaminhoMenu cadastro(const char* item) { return arquivo("Cadastros", item); }

}  // namespace

namespace caminhos {

const CaminhoMenu& tamanhonf() {
  static const CaminhoMenu c = configuracao("Alicotas", "Tam Nº NF");
  return c;
}

const CaminhoMenu& tamanhonfe() {
  static const CaminhoMenu c = configuracao("Alicotas", "Tam Nº NFe");
  return c;
}

const CaminhoMenu& tamanhopatrimonio() {
  static const CaminhoMenu c = configuracao("Faixas", "Tam Num Pat");
  return c;
}

const CaminhoMenu& linhasservicos() {
  static const CaminhoMenu c = configuracao("Linhas na Nota", "Serviços");
  return c;
}

const CaminhoMenu& linhasprodutos() {
  static const CaminhoMenu c = configuracao("Linhas na Nota", "Produtos");
  return c;
}

const CaminhoMenu& produtos() {
  static const CaminhoMenu c = arquivo("Estoque", "Cadastro de Produtos");
  return c;
}

const CaminhoMenu& ncm() {
  // Takes the menu from produtos(), so a change to that item's caption carries over here; the call
  // also builds that static first.
  static const CaminhoMenu c{produtos().menu, {{P::Botao, QStringLiteral("...")}}};
  return c;
}

const CaminhoMenu& abreviaturas() {
  static const CaminhoMenu c = cadastro("Abreviaturas e Servicos");
  return c;
}
const CaminhoMenu& niveis() {
  static const CaminhoMenu c = arquivo("Estoque", "Niveis de Estoque");
  return c;
}
const CaminhoMenu& alicotas() {
  static const CaminhoMenu c = cadastro("Alicotas");
  return c;
}
const CaminhoMenu& bancos() {
  static const CaminhoMenu c = cadastro("Bancos");
  return c;
}
const CaminhoMenu& clientes() {
  static const CaminhoMenu c = cadastro("Clientes");
  return c;
}
const CaminhoMenu& naturezas() {
  static const CaminhoMenu c = cadastro("Naturezas de Operação");
  return c;
}
const CaminhoMenu& transportadoras() {
  static const CaminhoMenu c = cadastro("Transportadora");
  return c;
}
const CaminhoMenu& vendedores() {
  static const CaminhoMenu c = cadastro("Vendedores");
  return c;
}
const CaminhoMenu& centrosdecusto() {
  static const CaminhoMenu c = cadastro("Centro de Custo");
  return c;
}
const CaminhoMenu& servicos() {
  static const CaminhoMenu c = cadastro("Serviços");
  return c;
}
const CaminhoMenu& servicosextras() {
  static const CaminhoMenu c = cadastro("Serviços Extras");
  return c;
}

const CaminhoMenu& empresa() {
  static const CaminhoMenu c{{kConfiguracoes, QStringLiteral("Alterar Dados Cadastrais Empresa")}, {}};
  return c;
}
const CaminhoMenu& notaservico() {
  static const CaminhoMenu c = arquivo("Faturamento", "NFeS");
  return c;
}
const CaminhoMenu& caixas() {
  static const CaminhoMenu c = arquivo("Financeiro", "Criar Caixas");
  return c;
}

}  // namespace caminhos

QString descrevecaminho(const CaminhoMenu& caminho) {
  // Works on a copy, since the form's parts are appended to it and the caller's place must keep
  // its menu as it is.
  QStringList partes = caminho.menu;
  // The + binds tighter than <<, so word and quoted caption enter as one entry: ncm() gives menu
  // Arquivos > Estoque > Cadastro de Produtos > botão "...".
  for (const P& p : caminho.dentro) partes << palavra(p.tipo) + QStringLiteral(" \"") + p.legenda + u'"';
  return QStringLiteral("menu ") + partes.join(QStringLiteral(" > "));
}

QString comcaminho(const QString& mensagem, const CaminhoMenu& caminho) {
  // The \r becomes a line break when msgxp shows the text.
  return mensagem + QStringLiteral("\rOnde fica: ") + descrevecaminho(caminho);
}

}  // namespace common
