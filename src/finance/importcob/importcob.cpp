#include "finance/importcob/importcob.h"

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <vector>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/issuing_company.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/print_entry.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "finance/cash_book_record.h"
#include "finance/return_file_record.h"
#include "finance/return_import_record.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/twips.h"
#include "platform/ui/widgets/whole_cells.h"
#include "registers/remote_server.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace finance {

// The titles of the file in hand, one row each, under nine headings.
class GradeRetorno : public QAbstractTableModel {
 public:
  using Linha = std::array<QString, 9>;
  explicit GradeRetorno(QObject* pai) : QAbstractTableModel(pai) {}
  int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(linhas_.size()); }
  int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 9; }
  QVariant data(const QModelIndex& i, int papel) const override {
    if (!i.isValid() || papel != Qt::DisplayRole) return {};
    return linhas_[size_t(i.row())][size_t(i.column())];
  }
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    static const char* const Titulos[] = {"Sacado",       "Vencimento", "Liquidação/Baixa", "Valor",    "Carteira",
                                          "Nosso Numero", "Seu Numero", "Desconto",         "Historico"};
    if (papel != Qt::DisplayRole || o != Qt::Horizontal || secao < 0 || secao > 8) return QAbstractTableModel::headerData(secao, o, papel);
    return QString::fromUtf8(Titulos[secao]);
  }
  void limpa(size_t linhas) {
    beginResetModel();
    linhas_.assign(linhas, Linha{});
    endResetModel();
  }
  void poe(int linha, const Linha& valores) {
    linhas_[size_t(linha)] = valores;
    emit dataChanged(index(linha, 0), index(linha, 8));
  }
  const Linha& linha(int i) const { return linhas_[size_t(i)]; }

 private:
  std::vector<Linha> linhas_;
};

namespace {

QString textodata(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

Importcob::Importcob() : ui::FormBase(QStringLiteral("Importcob")) {
  setWindowTitle(QStringLiteral("Importar Cobrança"));
  ui::FormBuilder b(*this);
  auto* l = new QVBoxLayout(this);

  auto* topo = new QGridLayout;
  l->addLayout(topo);
  Label1 = b.add<QLabel>(QStringLiteral("Label1"), this);
  Label1->setText(QStringLiteral("Centro de Custo"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), this);
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), this);
  Option1->setText(QStringLiteral("Saldo Empresa"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), this);
  Option2->setText(QStringLiteral("Saldo Banco"));
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), this);
  Command2->setText(QStringLiteral("Procurar Arquivo Remessa Retorno"));
  topo->addWidget(Label1, 0, 0);
  topo->addWidget(Text1, 1, 0);
  topo->addWidget(Option1, 0, 1);
  topo->addWidget(Option2, 1, 1);
  topo->addWidget(Command2, 0, 2, 2, 1);
  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), this);
  GroupXPFree2->setTitle(QStringLiteral("Bancos"));
  auto* bancos = new QHBoxLayout(GroupXPFree2);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), GroupXPFree2);
  CommandXPFree1->setText(QStringLiteral("Imprimir Resultado"));
  bancos->addWidget(CommandXPFree1);
  topo->addWidget(GroupXPFree2, 0, 3, 2, 1);

  MSFlexGrid1 = b.add<QTableView>(QStringLiteral("MSFlexGrid1"), this);
  grade_ = new GradeRetorno(MSFlexGrid1);
  MSFlexGrid1->setModel(grade_);
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexGrid1->setMinimumSize(ui::twips(12000), ui::twips(4500));
  // Every heading shows whole; the history column is wide.
  MSFlexGrid1->resizeColumnsToContents();
  MSFlexGrid1->setColumnWidth(8, ui::twips(5000));
  ui::keepCellsWhole(*MSFlexGrid1);
  l->addWidget(MSFlexGrid1, 1);

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), this);
  auto* totais = new QHBoxLayout(GroupXPFree1);
  const struct {
    QLabel** rotulo;
    const char* nome;
    const char* texto;
  } rotulos[] = {{&Label2, "Label2", "Titulos Carregados:"},
                 {&Label3, "Label3", "Titulos Baixados"},
                 {&Label4, "Label4", "Titulos Liquidados"},
                 {&Label5, "Label5", "Outros Movimentos"},
                 {&Label6, "Label6", "Total Descontos"}};
  for (const auto& r : rotulos) {
    *r.rotulo = b.add<QLabel>(QLatin1String(r.nome), GroupXPFree1);
    (*r.rotulo)->setText(QString::fromUtf8(r.texto));
    totais->addWidget(*r.rotulo);
  }
  l->addWidget(GroupXPFree1);

  b.onKeyPress(Text1, &Importcob::Text1_KeyPress);
  b.onLostFocus(Text1, &Importcob::Text1_LostFocus);
  b.onClick(Command2, &Importcob::Command2_Click);
  b.onClick(CommandXPFree1, &Importcob::CommandXPFree1_Click);
}

void Importcob::Form_Load() {
  common::limpatela(*this);
  Option2->setChecked(true);
  // The online slip service, when the installation has one; the import
  // works without it.
  registers::bancoremoto().fecha();
  if (const std::optional<db::ServerSettings> central = core::servidorcentral()) {
    try {
      registers::bancoremoto().abre(*central, core::startup().catalogoremoto);
    } catch (const std::exception&) {
      common::exibemensagem(QStringLiteral("Erro ao acessar a internet não será possivel baixar os titulos na internet!!"), 48,
                            common::shared().titulomsg);
    }
  }
}

// The import loads no rights of its own: the rights of the form that
// opened it are still in force when it closes.
void Importcob::Form_Activate() {
  const security::Direitos chamador = security::direitos();
  security::frameActivate(*this);
  security::direitos() = chamador;
}

void Importcob::Form_QueryUnload(int&, int) {
  registers::bancoremoto().fecha();
  security::frameQueryUnload();
}

// Enter moves on; no key closes the form.
void Importcob::Text1_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) security::frameKeyPress(*this, KeyAscii);
}

void Importcob::Text1_LostFocus() {
  if (Text1->text().isEmpty()) Text1->setText(common::escolhecusto());
}

void Importcob::Command2_Click() {
  if (Text1->text().isEmpty()) {
    common::exibemensagem(common::comcaminho(QStringLiteral("Selecione ou digite o centro de custos para as tarifas"),
                                             common::caminhos::centrosdecusto()),
                          48, common::shared().titulomsg);
    return;
  }
  arquivo_ = ui::dialogs().openFileName(
      QStringLiteral("Localizar o Arquivo Retorno de Cobrança"), {},
      QStringLiteral("Arquivos de Retorno (*.ret *.RET);;Arquivos Texto (*.txt *.TXT);;Todos os tipos (*)"));
  if (arquivo_.isEmpty() || !QFileInfo::exists(arquivo_)) return;
  Enche_Grid1(arquivo_);
}

void Importcob::Enche_Grid1(const QString& arquivo) {
  if (arquivo.trimmed().isEmpty()) return;
  const ArquivoRetorno a = learquivoretorno(arquivo);
  if (a.recusa != RecusaRetorno::Nenhuma) {
    common::exibemensagem(mensagemretorno(a), 48, common::shared().titulomsg);
    return;
  }
  grade_->limpa(a.titulos.size());
  // The totals count this import alone, from zero.
  Label2->setText(QStringLiteral("Titulos Carregados: 0"));
  Label3->setText(QStringLiteral("Titulos Baixados: 0"));
  Label4->setText(QStringLiteral("Titulos Liquidados : 0"));
  Label5->setText(QStringLiteral("Outros Movimentos: 0"));
  Label6->setText(QStringLiteral("Total Descontos: R$ ") + db::Money().format());

  PedidoRetorno p;
  p.arquivo = arquivo;
  p.centrocusto = Text1->text();
  p.saldocax = Option2->isChecked() ? 0 : 1;
  p.lancarnocaixa = common::configuracoes().ligado(32);
  const common::IssuingCompany& empresa = common::empresa();
  p.cnpj = empresa.cnpjempresa;
  if (empresa.numeroempresas > 1) p.filtro = empresa.filtrocnpj();
  registers::BancoRemoto& remoto = registers::bancoremoto();
  TotaisRetorno antes;
  const ResultadoRetorno r = aplicaretorno(common::bnc(), common::bnc1(), remoto.aberto() ? &remoto.conexao() : nullptr, a, p,
                                           [&](int i, const LinhaRetorno& l, const TotaisRetorno& totais) {
                                             mostralinha(i, a.titulos[size_t(i)], l, antes, totais);
                                             antes = totais;
                                           });
  for (const QString& aviso : r.avisos) common::exibemensagem(aviso, 48, common::shared().titulomsg);
  // The lines that wrote nothing, told once; the grid names each.
  QStringList nada;
  if (r.totais.repetidas > 0)
    nada << QStringLiteral("%1 linha(s) já aplicada(s) por um retorno anterior: nada foi lançado de novo").arg(r.totais.repetidas);
  if (r.totais.semconta > 0) nada << QStringLiteral("%1 linha(s) sem conta a receber com o seu nosso número").arg(r.totais.semconta);
  if (!nada.isEmpty())
    common::exibemensagem(nada.join(u'\n'), 48, common::shared().titulomsg);
  else
    // Told in the status bar, in place of an earlier file's refusal.
    common::informa(QStringLiteral("Arquivo de retorno %1 importado: %2 título(s) carregado(s).")
                        .arg(QFileInfo(arquivo).fileName())
                        .arg(r.totais.carregados));
}

void Importcob::mostralinha(int i, const retornotitulo& t, const LinhaRetorno& l, const TotaisRetorno& antes,
                            const TotaisRetorno& totais) {
  GradeRetorno::Linha g{l.sacado,        textodata(t.vencimento), textodata(t.dataocorrencia), t.valortitulo.format(),
                        t.carteira,      t.nossonumero,      t.seunumero,            t.desconto.format(),
                        QString()};
  if (l.ocorrencia) g[8] = t.codigoocorrencia + u' ' + l.ocorrencia->ocorrencia;
  if (!l.nota.isEmpty()) g[8] += (g[8].isEmpty() ? QString() : QStringLiteral(" - ")) + l.nota;
  grade_->poe(i, g);
  // A label changes, and is painted at once, when its total does.
  const auto mostra = [](QLabel* rotulo, const QString& texto) {
    rotulo->setText(texto);
    rotulo->repaint();
  };
  if (totais.baixados != antes.baixados) mostra(Label3, QStringLiteral("Titulos Baixados: %1").arg(totais.baixados));
  if (totais.outros != antes.outros) mostra(Label5, QStringLiteral("Outros Movimentos: %1").arg(totais.outros));
  if (totais.descontos > db::Money() && totais.descontos != antes.descontos)
    mostra(Label6, QStringLiteral("Total Descontos: R$ ") + totais.descontos.format());
  if (totais.liquidados != antes.liquidados) mostra(Label4, QStringLiteral("Titulos Liquidados : %1").arg(totais.liquidados));
  mostra(Label2, QStringLiteral("Titulos Carregados: %1").arg(totais.carregados));
  for (const QString& aviso : l.avisos) common::exibemensagem(aviso, 48, common::shared().titulomsg);
}

void Importcob::CommandXPFree1_Click() {
  if (arquivo_.isEmpty()) return;
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("historicoc");
  r.formulaselecao = QStringLiteral("{historico_contas.ARQUIVO} = ") + report::textLiteral(arquivo_);
  core::imprimerelatorio();
}

}  // namespace finance
