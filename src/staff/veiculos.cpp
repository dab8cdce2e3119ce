/*
 * Keeps the vehicle register by filling in the hooks of the base form cadastrofrota: the list's
 * query, saving, choosing, deleting and clearing. The row last shown is kept in tela_ under its
 * name and plate, and grava hands it to the save so that a change made elsewhere is noticed.
 * manter_ carries word from a save that wrote nothing to the next call of limpa.
 */
#include "staff/veiculos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <utility>

#include "common/keys.h"
#include "common/save_conflict.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "security/rights.h"
#include "staff/keyed_rows.h"

namespace staff {

veiculos::veiculos()
    : cadastrofrota(QStringLiteral("veiculos"),
                    {.legenda = QStringLiteral("Cadastro de Veiculos"),
                     .quadrocadastro = QStringLiteral("Cadastro"),
                     .quadrolista = QStringLiteral("Veiculos Já Cadastrados"),
                     .rotulos = {QStringLiteral("Veiculo"), QStringLiteral("Placa"), QStringLiteral("Chassis"),
                                 QStringLiteral("Ano"), QStringLiteral("Cor"), QStringLiteral("Modelo:")},
                     .limites = {50, 8, 50, 4, 50, 10},
                     .pergunta = QStringLiteral("Deseja Excluir este Veiculo?"),
                     .ajuda = true}) {
  ui::FormBuilder b(*this);
  // The menu's items carry no action.
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("Opções"));
  b.action(opcoes, QStringLiteral("fichabranco"), QStringLiteral("Imprimir Ficha em Branco"), QKeySequence(Qt::CTRL | Qt::Key_P));
  b.action(opcoes, QStringLiteral("relatorio"), QStringLiteral("Imprimir Relatório"));
  opcoes->addSeparator();
  b.action(opcoes, QStringLiteral("sair"), QStringLiteral("Sair"), QKeySequence(Qt::Key_F12));
  monta(b);
  Terc = b.add<QCheckBox>(QStringLiteral("Terc"), Frame1);
  Terc->setText(QStringLiteral("Terceirizado"));
  // The fields' row count places the box on the row after the last field, so monta has to run
  // before this line.
  campos->addWidget(Terc, int(t.count()), 0);
  auto* tudo = new QGridLayout(this);
  tudo->setMenuBar(barra);
  tudo->addWidget(Frame1, 0, 0);
  tudo->addWidget(Frame2, 0, 1);
  tudo->setColumnStretch(1, 1);
  resize(900, 420);
}

QString veiculos::consulta() const { return QStringLiteral("SELECT * FROM veiculos ORDER BY NVEIC"); }

// The line break keeps the two parts apart: "AB" with "C" and "A" with "BC" give different keys.
QString veiculos::chave(const QString& veiculo, const QString& placa) { return veiculo + u'\n' + placa; }

Gravacao veiculos::grava() {
  const Veiculo v{t[0]->text(), t[1]->text(), t[2]->text(), t[3]->text(), t[4]->text(), t[5]->text(), Terc->isChecked()};
  // A vehicle loaded here takes only what its user changed.
  Gravacao g = Gravacao::Nada;
  if (!common::gravaperguntando(
          tela_.forSave(chave(v.VEICULO, v.placa)),
          [&](const std::optional<db::LoadedRow>& lido) {
            std::optional<db::RowClaim> conflito;
            // Written on every attempt, so after a question to the user g holds the result of the
            // last one.
            g = gravaveiculo(common::bnc5(), v, security::direitos().podegravar, lido, &conflito);
            return conflito;
          },
          [&] {
            db::RecordSet rs = common::bnc5().query(QStringLiteral("SELECT * FROM VEICULOS WHERE VEICULO = ? AND placa = ?"),
                                                    {texto(v.VEICULO), texto(v.placa)});
            if (rs.count() > 0) {
              rs.moveFirst();
              mostra(rs);
            }
          })) {
    // Set for the limpa that comes next, which would otherwise empty the fields the user still
    // needs to see.
    manter_ = true;
    return Gravacao::Nada;
  }
  return g;
}

void veiculos::mostra(db::RecordSet& linha) {
  // Column 0 is the vehicle's number, so box i takes column i + 1, and column 7 is the check box.
  for (int i = 0; i < 6; ++i) t[i]->setText(linha[i + 1].text());
  Terc->setChecked(linha[7].toBool());
  // The key is read from the boxes, as grava does, and not from the row, so both build it from the
  // same text.
  tela_.loaded(chave(t[0]->text(), t[1]->text()), db::loadedRow(linha));
}

bool veiculos::escolhe(db::RecordSet& linha) {
  // A row without a number is no stored vehicle: nothing is loaded and false is returned.
  if (linha[0].text().isEmpty()) return false;
  mostra(linha);
  return true;
}

void veiculos::exclui(db::RecordSet& linha) {
  excluiveiculo(common::bnc5(), linha[0].toInt());
  // Forgets the deleted row, so a later save is not compared with it.
  tela_ = {};
}

void veiculos::limpa() {
  // Reads the flag and lowers it in one step, so it holds back one clearing and the next one works
  // again.
  if (std::exchange(manter_, false)) return;
  tela_ = {};
  cadastrofrota::limpa();
}

}  // namespace staff
