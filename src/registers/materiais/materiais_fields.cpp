// The product register's record and boxes: the fill of a product, the
// save, the entry rules of the boxes, the search panel and the generic
// search.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/dates.h"
#include "common/fixed_fields.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/materiais/materiais.h"
#include "registers/nature_record.h"
#include "registers/ncm_record.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/step_error.h"
#include "registers/stock_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/search.h"

namespace registers {
namespace {

// A box of the product, the fill step that shows it and the caption over
// it: text boxes t(i), masked boxes m(i).
struct Caixa {
  // Number of the fill step. It sets the order in which preencprod runs the steps and is the
  // number shown in "Erro na linha ..." when the step fails.
  int passo;
  QString FichaProduto::*campo;
  // True when indice counts in the masked boxes m, false when it counts in the text boxes t. The
  // same index exists in both, so 0 is the code in t(0) but the weight in m(0).
  bool mascarada;
  int indice;
  // Index in L of the caption over the box, used in conflict messages and in "Valor Inválido em
  // ...".
  int legenda;
};
// One table serves the fill, the reading back, the captions, the number rules and the focus on an
// invalid value, so a row added here takes part in all of them. For example {210, quantidade,
// true, 1, 12} is step 210, box m(1), caption L(12). Step numbers need not rise down the table,
// because preencprod sorts them.
constexpr Caixa kCaixas[] = {
    {40, &FichaProduto::codigo, false, 0, 0},
    {50, &FichaProduto::produto, false, 1, 1},
    {60, &FichaProduto::codigofiscal, false, 2, 4},
    {70, &FichaProduto::empenho, false, 3, 5},
    {80, &FichaProduto::pendencia, false, 4, 9},
    {90, &FichaProduto::pedidos, false, 9, 10},
    {100, &FichaProduto::peso, true, 0, 11},
    {110, &FichaProduto::cest, false, 10, 6},
    {120, &FichaProduto::cc, false, 11, 24},
    {190, &FichaProduto::datacadastro, false, 6, 16},
    {200, &FichaProduto::dataatualizacao, false, 7, 17},
    {210, &FichaProduto::quantidade, true, 1, 12},
    {290, &FichaProduto::maxima, true, 2, 13},
    {300, &FichaProduto::minima, true, 3, 14},
    {310, &FichaProduto::acumulo, true, 4, 15},
    {320, &FichaProduto::unitario, true, 5, 18},
    {330, &FichaProduto::financeiro, true, 6, 19},
    {340, &FichaProduto::reposicao, true, 7, 20},
    {350, &FichaProduto::lucro, true, 13, 22},
    {360, &FichaProduto::minimo, true, 12, 23},
    {370, &FichaProduto::custo, true, 8, 21},
    {380, &FichaProduto::icmsst, true, 9, 25},
    {390, &FichaProduto::icms, true, 10, 26},
    {400, &FichaProduto::tributavel, true, 11, 27},
    {410, &FichaProduto::ingles, false, 13, 2},
    {420, &FichaProduto::serie, false, 8, 8},
    {430, &FichaProduto::gtin, false, 5, 7},
    {690, &FichaProduto::ipi, true, 14, 28},
    {691, &FichaProduto::cstibscbs, false, 14, 29},
    {692, &FichaProduto::cclasstribibscbs, false, 15, 30},
    {693, &FichaProduto::cativsn, false, 16, 31},
    {694, &FichaProduto::origem, false, 17, 32},
};

// The flags: ch(i), or Check1 (-1) and Check2 (-2).
struct Marca {
  int passo;
  bool FichaProduto::*campo;
  // Zero or more is an index in ch; -1 and -2 stand for the two check boxes outside that array.
  // The code that uses this field tests for both before it indexes ch.
  int caixa;
};
constexpr Marca kMarcas[] = {
    {440, &FichaProduto::web, -2},         {490, &FichaProduto::substituicao, -1}, {540, &FichaProduto::pagacomissao, 0},
    {590, &FichaProduto::podedesconto, 1}, {640, &FichaProduto::baixar, 2},
};

// A number as the masked box shows it: "#,##0.00" in m(0) to m(4),
// "#,##0.00;(#,##0.00)" in the value boxes, as it is in the others. A
// number with more decimals than the format shows keeps them, so a product
// saved again keeps what it stored.
QString formatado(int indice, const QString& numero) {
  // Text that does not read as a number comes back untouched. So does 1.234, because rounding it
  // to two places gives 1.23, a different amount, and ficha would later read the shortened text
  // back for the save.
  const std::optional<double> v = numerocaixa(numero);
  if (!v || db::Money::fromDouble(*v).rounded(2) != db::Money::fromDouble(*v)) return numero;
  if (indice <= 4) return ui::DataGrid::formatted(*v, QStringLiteral("#,##0.00"));
  // Boxes 5 to 8, 12 and 13 hold money and take the company format. What falls through, 9 to 11
  // and 14, is shown as stored.
  if (indice <= 8 || indice == 12 || indice == 13) return company::textomoeda(*v);
  return numero;
}

QString hoje() { return ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")); }

// A step of the fill that failed: "Erro na linha 50 - 5 ...", no title.
void avisafalha(int passo, const platform::NumberedError& e) {
  // The description is put in last, so a "%1" inside an error text is not mistaken for a place to
  // fill.
  common::exibemensagem(QStringLiteral("Erro na linha %1 - %2 %3").arg(passo).arg(e.number()).arg(e.description()), 48,
                        QString());
}

// The record set is shared by name: abreproduto opens it on a product, and preencprod and
// salva_Click then read that same set. A product must therefore be opened here before preencprod
// is called.
db::RecordSet& rsmateriais() { return db::sharedRecordSet(QStringLiteral("rsmateriais")); }

// The qualified name reaches the three-argument function; without it the lookup would stop at this
// one.
void abreproduto(const QString& codigo) { registers::abreproduto(rsmateriais(), common::bnc(), codigo); }

}  // namespace

// Keys are the column names in lower case, so a lookup has to use lower case too. The save hands
// this map to the routines that tell the user which fields another station changed.
common::Rotulos materiais::rotulos() const {
  common::Rotulos r;
  for (const Caixa& c : kCaixas) r.insert(colunadoproduto(c.campo).toLower(), common::legendadacaixa(*L[c.legenda]));
  for (const Marca& k : kMarcas)
    r.insert(colunadoproduto(k.campo).toLower(), common::legendadacaixa(*(k.caixa == -1   ? Check1
                                                                          : k.caixa == -2 ? Check2
                                                                                          : ch[k.caixa])));
  // The unit sits in a combo box and so in neither table; its key is written by hand, already in
  // lower case.
  r.insert(QStringLiteral("unidade medida"), common::legendadacaixa(*L[3]));
  return r;
}

// Reads the boxes as text, formatting included, and leaves lido unset. A caller that saves has to
// fill lido after this call, as salva_Click does.
FichaProduto materiais::ficha() const {
  FichaProduto f;
  for (const Caixa& c : kCaixas) f.*c.campo = c.mascarada ? m[c.indice]->text() : t[c.indice]->text();
  for (const Marca& k : kMarcas) f.*k.campo = (k.caixa == -1 ? Check1 : k.caixa == -2 ? Check2 : ch[k.caixa])->isChecked();
  f.unidade = C[0]->currentText();
  return f;
}

void materiais::escolheunidade(const QString& unidade) {
  QComboBox& c = *C[0];
  // The entry added for the previous product goes first; otherwise the list would grow with each
  // odd unit shown, and the saved index would point at the wrong entry.
  if (unidadeextra_ >= 0 && unidadeextra_ < c.count()) c.removeItem(unidadeextra_);
  unidadeextra_ = -1;
  // A match keeps the list's own spelling: a product stored with "kg" selects "KG" if that is the
  // entry, and ficha then reads "KG".
  for (int i = 0; i < c.count(); ++i) {
    if (c.itemText(i).compare(unidade, Qt::CaseInsensitive) == 0) {
      c.setCurrentIndex(i);
      return;
    }
  }
  c.addItem(unidade);
  unidadeextra_ = c.count() - 1;
  c.setCurrentIndex(unidadeextra_);
}

// Fills the screen from the product open in rsmateriais. The work is collected as numbered steps,
// sorted and run one by one, so a failure can be reported by its number without stopping the rest.
void materiais::preencprod() {
  db::RecordSet& rs = rsmateriais();
  // With no product open the screen and tela_ stay as they were.
  if (!rs.isOpen() || rs.eof() || rs.count() == 0) return;
  // The row is kept as it was read, before a box is touched, so that salva_Click can compare it
  // with what the table holds at the time of saving.
  tela_.loaded(rs[QStringLiteral("CODIGO DO PRODUTO")].text(), db::loadedRow(rs));
  const db::Connection& bnc = common::bnc();
  FichaProduto f;
  ui::FormBase* espera = nullptr;
  std::vector<std::pair<int, std::function<void()>>> passos;
  // Runs before step 40 rewrites t(0), so the event carries the code as it stood in the box.
  passos.emplace_back(30, [&] {
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Consultou ") + t[0]->text(), windowTitle(),
                          QStringLiteral("false"));
  });
  // The box steps hold f by reference and read it from step 40 on, so this number has to stay
  // below theirs.
  passos.emplace_back(35, [&] { f = fichaproduto(rs); });
  for (const Caixa& c : kCaixas)
    passos.emplace_back(c.passo, [this, &f, c] {
      const QString& valor = f.*c.campo;
      if (c.mascarada)
        m[c.indice]->setText(formatado(c.indice, valor));
      else
        t[c.indice]->setText(valor);
    });
  passos.emplace_back(130, [&] {
    if (f.unidade) escolheunidade(*f.unidade);
  });
  // The stock shown is that of the open batches.
  passos.emplace_back(220, [&] { m[1]->setText(formatado(1, textonumero(estoquelotes(bnc, f.codigo)))); });
  for (const Marca& k : kMarcas)
    passos.emplace_back(k.passo, [this, &f, k] {
      (k.caixa == -1 ? Check1 : k.caixa == -2 ? Check2 : ch[k.caixa])->setChecked(f.*k.campo);
    });
  // If the form "Encerra" is not registered, espera stays null and steps 710, 720 and 750 do
  // nothing.
  passos.emplace_back(700, [&] {
    if (!ui::forms().has(QStringLiteral("Encerra"))) return;
    espera = ui::forms().get(QStringLiteral("Encerra"));
    if (auto* texto = espera->control<QLabel>(QStringLiteral("Label1")))
      texto->setText(QStringLiteral("Aguarde...  Carregando!!!"));
  });
  passos.emplace_back(710, [&] {
    if (espera) espera->show();
  });
  // repaint() draws at once. The batches are loaded next without a return to the event loop, so an
  // ordinary update would not show in time.
  passos.emplace_back(720, [&] {
    if (espera) espera->repaint();
  });
  // Reads the code from t(0), which step 40 has filled by now.
  passos.emplace_back(730, [&] { listalotes(*lotes, t[0]->text()); });
  passos.emplace_back(750, [&] {
    if (espera) ui::forms().unload(QStringLiteral("Encerra"));
  });
  // Steps were added table by table, not in running order: 130 comes in after 694 yet must run
  // between 120 and 190. The sort also puts 220 after 210, so the stock of the open batches
  // replaces the stored quantity in m(1).
  std::stable_sort(passos.begin(), passos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ui::StepRunner r;
  // The steps refer to locals of this method, so they must be run before it returns.
  for (auto& [numero, corpo] : passos) r.step(numero, std::move(corpo));
  // A failed step is reported and the next one still runs, so one unreadable field does not keep
  // the others from being shown.
  r.run([](int passo, const platform::NumberedError& e) {
    avisafalha(passo, e);
    return ui::StepRunner::next();
  });
}

// Goes through the right to save, the product's checks, the zeros for empty boxes, the check of
// each value against its column, and then the write. Each stage that refuses returns before the
// write, with the boxes left as typed.
void materiais::salva_Click() {
  common::Shared& s = common::shared();
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, s.titulomsg);
    return;
  }
  // Each refusal of the code says where the stock groups are registered;
  // the code stays in its box, selected, for the user to mend.
  const auto recusa = [&](const QString& texto) {
    common::exibemensagem(common::comcaminho(texto, common::caminhos::niveis()), 48, s.titulomsg);
    t[0]->setFocus();
    t[0]->selectAll();
  };
  // What a code that saves looks like, after the refusal itself.
  const QString valido =
      QStringLiteral(" O código do produto tem 5 caracteres e começa pelos 2 de um nível cadastrado em Niveis de Estoque");
  FichaProduto f = ficha();
  RecusaProduto motivo;
  try {
    motivo = checaproduto(common::bnc1(), f);
  } catch (const std::exception& e) {
    avisaerro(3, e);
    return;
  }
  switch (motivo) {
    case RecusaProduto::CodigoIncorreto:
      return recusa(QStringLiteral("Impossivel salvar Código Incorreto!") + valido +
                    QStringLiteral(", que não formam um número maior que zero (como 00001, 0A001 ou EX001)."));
    // The first two characters name the level: "ZZ001" with no level ZZ asks the user to register
    // "ZZ". An empty code has no level to name and gets a plain full stop.
    case RecusaProduto::NivelInexistente:
      return recusa(QStringLiteral("Impossivel salvar Nivel não cadastrado!") + valido +
                    (f.codigo.isEmpty()
                         ? QStringLiteral(".")
                         : QStringLiteral(": cadastre o nível \"%1\" ou use um já cadastrado.").arg(f.codigo.left(2))));
    case RecusaProduto::SemCentroCusto:
      ui::dialogs().msgBox(QStringLiteral("Entre o Centro de Custo Para Baixa Por Favor!!"), ui::vbOKOnly | ui::vbExclamation,
                           s.titulomsg);
      return;
    // No message here, just the focus back on the code.
    case RecusaProduto::SemCodigo:
    case RecusaProduto::CodigoCurto:
      t[0]->setFocus();
      return;
    // The refusal covers a pair of codes, so the form of the pair decides the box to mend: t(14)
    // when the situation is wrong, t(15) otherwise.
    case RecusaProduto::ClassificacaoIbsCbs: {
      common::exibemensagem(recusaclassificacaoibscbs(f.cstibscbs, f.cclasstribibscbs), 48, s.titulomsg);
      QLineEdit* caixa =
          formadaclassificacao(f.cstibscbs, f.cclasstribibscbs) == FormaClassificacao::SituacaoErrada ? t[14] : t[15];
      caixa->setFocus();
      caixa->selectAll();
      return;
    }
    case RecusaProduto::Origem:
      common::exibemensagem(OrigemInvalida, 48, s.titulomsg);
      t[17]->setFocus();
      t[17]->selectAll();
      return;
    case RecusaProduto::AtividadeSimples:
      common::exibemensagem(recusaatividadesimples(f.cativsn), 48, s.titulomsg);
      t[16]->setFocus();
      t[16]->selectAll();
      return;
    // The one case that goes on to the save; the others all return.
    case RecusaProduto::Nenhuma:
      break;
  }
  // Pending and ordered quantities left empty are saved as "0". The boxes are changed first and
  // ficha is read again after, so the record and the screen agree.
  for (int i : {4, 9})
    if (t[i]->text().isEmpty()) t[i]->setText(QStringLiteral("0"));
  f = ficha();
  // The result points to the offending member of FichaProduto, or is null when all values fit.
  // Comparing it with campo in the table finds the box to focus and its caption.
  if (QString FichaProduto::*invalido = colunainvalida(f)) {
    for (const Caixa& c : kCaixas) {
      if (c.campo != invalido) continue;
      common::exibemensagem(QStringLiteral("Valor Inválido em %1!").arg(L[c.legenda]->text()), 48, s.titulomsg);
      if (c.mascarada)
        m[c.indice]->setFocus();
      else
        t[c.indice]->setFocus();
    }
    return;
  }
  // Set after the second ficha(), which builds a new record and would drop a loaded row set
  // earlier.
  f.lido = tela_.forSave(f.codigo);
  try {
    // Both live outside the write function because they are needed after it: c tells what the last
    // attempt found, outraestacao whether the row had already changed.
    db::RowClaim c;
    bool outraestacao = false;
    // The first function tries the write and returns nothing when it went through, or the claim
    // that stood in the way. The second puts the product as it now stands on the screen. When the
    // whole call returns false the save ends here.
    if (!common::gravaperguntando(
            f.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              // Each attempt brings its own row to compare with, so f follows it before the write.
              f.lido = lido;
              // Asked before gravaproduto, since afterwards the row would also differ by this
              // station's own changes. Without a loaded row there is nothing to compare and the
              // answer is false.
              outraestacao = lido && common::alteradaporoutraestacao(
                                         common::bnc(), QStringLiteral("MATERIAIS"),
                                         db::SqlCondition{QStringLiteral("[CODIGO DO PRODUTO] = ?"), {f.codigo}}, *lido);
              c = gravaproduto(common::bnc(), f);
              if (c.free()) return std::nullopt;
              return c;
            },
            [&] {
              abreproduto(f.codigo);
              preencprod();
            },
            rotulos()))
      return;
    // Reopened after the write, so that agora is the row as saved and not the one read before.
    abreproduto(f.codigo);
    const db::LoadedRow agora = db::loadedRow(rsmateriais());
    // What another station changed meanwhile in other fields was kept: the
    // user is told, and the screen shows the product as it now stands.
    if (const QStringList outros = outraestacao ? common::alteradosdepois(*f.lido, agora, c, rotulos()) : QStringList{};
        !outros.isEmpty()) {
      common::avisaalteradosdepois(outros);
      preencprod();
    } else {
      // A product saved without being looked up is held as it now stands.
      tela_.loaded(f.codigo, f.lido ? c.current : agora);
    }
  } catch (const std::exception& e) {
    // Nothing was written: the boxes stay for the user to try again.
    avisaerro(9, e);
    return;
  }
  t[0]->setFocus();
}

void materiais::C_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn)
    common::enviatecla(ui::vbKeyTab, true);
  else if (KeyAscii == ui::vbKeyEscape)
    closeForm();
}

void materiais::ch_Click(int Index) {
  // t(11) holds the cost centre, which matters when the product is marked for stock write-off;
  // salva_Click has a refusal for a missing one.
  if (Index == 2) t[11]->setVisible(ch[2]->isChecked());
}

// --- The boxes ---------------------------------------------------------------------------

void materiais::t_GotFocus(int Index) {
  common::Shared& s = common::shared();
  // The registration date is filled in just when empty, so an existing one is kept. The update
  // date below is set to today whenever its box is entered.
  if (Index == 6 && t[6]->text().isEmpty()) t[6]->setText(hoje());
  if (Index == 7) t[7]->setText(hoje());
  // A text of exactly five characters left in the shared textoaux is taken into the series box
  // once, then cleared so that the next visit does not write it again.
  if (Index == 8 && s.textoaux.size() == 5) {
    t[8]->setText(s.textoaux);
    s.textoaux.clear();
  }
  // Comes last so that the selection covers a text just filled in, and typing replaces it.
  ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
}

void materiais::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

// Cleans the text first and writes it back, so the rules below, which read the box again, see the
// cleaned form. Each rule then belongs to one box or pair of boxes, and a refusal returns early.
void materiais::t_LostFocus(int Index) {
  common::Shared& s = common::shared();
  QString texto = common::trocasimbolos(t[Index]->text());
  t[Index]->setText(common::padronizatexto(texto));
  const db::Connection& bnc = common::bnc();
  if (Index == 2 && t[2]->text().isEmpty()) t[2]->setText(QStringLiteral("00"));
  if (Index == 16) {
    if (const QString recusa = recusaatividadesimples(t[16]->text()); !recusa.isEmpty()) {
      common::exibemensagem(recusa, 48, s.titulomsg);
      t[16]->setFocus();
      // Besides the focus, the exit itself is refused, so the user stays on this box until the
      // value is valid or empty enough to pass the check.
      refuseExit();
      return;
    }
  }
  if (Index == 10 && !t[10]->text().trimmed().isEmpty() && !cestcadastrado(bnc, t[10]->text().trimmed())) {
    ui::dialogs().msgBox(QStringLiteral("CEST Não Cadastrado!!"), ui::vbExclamation, s.titulomsg);
    t[10]->clear();
    return;
  }
  if (Index == 0) {
    const QString codigo = t[0]->text();
    if (codigo.isEmpty()) return;
    // The level is the first two characters, "0A" for "0A001". No result means it is not
    // registered; an empty name means registered without a name, which leaves the title alone.
    const std::optional<QString> nivel = nomenivel(common::bnc1(), codigo.left(2));
    if (nivel && !nivel->isEmpty()) setWindowTitle(QStringLiteral("Cadastro de Produtos => ") + *nivel);
    // Two characters are a group code, not a product: the search panel opens and the method ends
    // before a product is looked up.
    if (codigo.size() == 2) {
      const QString todos = common::configuracoes().configuracao[29].toString();
      // The code set in the configuration lists the whole register. It is tested before the
      // missing level, so it need not be a registered level itself.
      if (!todos.isEmpty() && codigo.compare(todos, Qt::CaseInsensitive) == 0) {
        listaprodutos(std::nullopt, true);
      } else if (!nivel) {
        common::exibemensagem(QStringLiteral("Nível Não Cadastrado!"));
        t[0]->clear();
        t[0]->setFocus();
        return;
      } else {
        listaprodutos(codigo, true);
      }
      abrepainel();
      return;
    }
    abreproduto(codigo);
    if (rsmateriais().count() > 0) {
      preencprod();
    } else {
      // A new product: its code and description stay, the rest is cleared.
      const QString descricao = t[1]->text();
      // Both texts are copied before this call, which empties their boxes, and are put back after
      // it.
      common::limpatela(*this);
      listalotes(*lotes, QString());
      listamovimentos(*dados, QString());
      t[0]->setText(codigo);
      t[1]->setText(descricao);
      // There is no stored row yet, so the code is noted as opened rather than loaded.
      tela_.opened(codigo);
    }
  }
  if (Index == 3 && !t[3]->text().trimmed().isEmpty()) {
    const std::optional<FichaNcm> ncm = lencm(bnc, t[3]->text().trimmed());
    if (!ncm) {
      ui::dialogs().msgBox(common::comcaminho(QStringLiteral("NCM Não Cadastrado!!"), common::caminhos::ncm()), ui::vbExclamation,
                           s.titulomsg);
      t[3]->clear();
      return;
    }
    // The CEST always follows the NCM: leaving t(3) with a registered code replaces whatever t(10)
    // held, even with an empty CEST.
    t[10]->setText(ncm->cest);
  }
  if ((Index == 6 || Index == 7) && !t[Index]->text().isEmpty()) {
    QString data = t[Index]->text();
    t[Index]->setText(common::formatadata(data));
  }
}

void materiais::declaranumeros() {
  for (const Caixa& c : kCaixas)
    if (c.mascarada)
      ui::setNumberBox(*m[c.indice], QStringLiteral("mestre1"), QStringLiteral("MATERIAIS"), colunadoproduto(c.campo));
  // The rate of the NCM panel is not a product column, so it is declared apart from the table.
  ui::setNumberBox(*Mask1, QStringLiteral("mestre1"), QStringLiteral("NCM"), QStringLiteral("alicotanac"));
}

void materiais::m_KeyPress(int Index, int& KeyAscii) { teclavalor(*this, *m[Index], KeyAscii); }

// The suggested minimum price is worked out on leaving the profit box m(13), from the cost in
// m(8). A change of cost alone leaves m(12) as it was until m(13) is left again.
void materiais::m_LostFocus(int Index) {
  m[Index]->setText(m[Index]->text().toUpper());
  if (Index != 13) return;
  for (int i : {8, 13})
    if (m[i]->text().isEmpty()) m[i]->setText(QStringLiteral("0"));
  // Text that does not read as a number counts as zero here.
  const db::Money custo = db::Money::fromDouble(numerocaixa(m[8]->text()).value_or(0));
  const double lucro = numerocaixa(m[13]->text()).value_or(0);
  // Overwrites a minimum typed by hand.
  m[12]->setText(company::textolocal(minimosugerido(custo, lucro).toDouble()));
}

// --- The search panel --------------------------------------------------------------------

void materiais::listaprodutos(const std::optional<QString>& nivel, bool porcodigo) {
  // Column names cannot be bound as parameters, so the order is picked from two fixed texts; the
  // level goes in as a bound value.
  const QString ordem = porcodigo ? QStringLiteral("[CODIGO DO PRODUTO]") : QStringLiteral("[PRODUTO E PECAS]");
  if (nivel)
    data4->setRecordSource(QStringLiteral("SELECT * FROM MATERIAIS WHERE NIVEL = ? ORDER BY ") + ordem, {*nivel});
  else
    data4->setRecordSource(QStringLiteral("SELECT * FROM MATERIAIS ORDER BY ") + ordem);
  data4->refresh();
}

void materiais::abrepainel() {
  // Centred anew at each opening, as the frame may have changed size: a frame 800 wide and a panel
  // 500 wide give x = 150.
  painelx->move((gr->width() - painelx->width()) / 2, (gr->height() - painelx->height()) / 2);
  painelx->show();
  painelx->raise();
  tab3->setFocus();
}

void materiais::Text1_Change() {
  const QString texto = Text1->text();
  // Emptying the box keeps the last list.
  if (texto.isEmpty()) return;
  // Finds the text anywhere in the description. escapeLike makes a typed % or _ count as itself
  // instead of as a wildcard. The code is selected first because tab3_DblClick reads column 0.
  data4->setRecordSource(QStringLiteral("SELECT [CODIGO DO PRODUTO], [PRODUTO E PECAS] FROM MATERIAIS "
                                        "WHERE [PRODUTO E PECAS] LIKE '%' || ? || '%' ORDER BY [PRODUTO E PECAS]"),
                         {db::escapeLike(texto)});
  data4->refresh();
}

void materiais::Text1_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    painelx->hide();
    t[0]->setFocus();
    return;
  }
  // Some letters grow in upper case, as "ß" becomes "SS"; one key cannot carry two characters, so
  // such a key stays as typed.
  const QString letra = QString(QChar(KeyAscii)).toUpper();
  if (letra.size() == 1) KeyAscii = letra[0].unicode();
}

// Choosing an order lists all products again, even if the panel was opened for one level.
void materiais::Option3_Click() { listaprodutos(std::nullopt, true); }
void materiais::Option4_Click() { listaprodutos(std::nullopt, false); }

// Just puts the code in t(0) and the focus on it; the product is loaded by t_LostFocus when the
// focus leaves the box. With no current row the code already there stays.
void materiais::tab3_DblClick() {
  if (tab3->moveToCurrentRow()) t[0]->setText(data4->recordset()[0].text());
  painelx->hide();
  t[0]->setFocus();
}

void materiais::tab3_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  tab3_DblClick();
}

// --- The generic search ------------------------------------------------------------------

void materiais::consult_Click() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  // The request is shared, so what an earlier search left in it is cleared before it is filled.
  security::resetPedidopesquisa();
  security::PedidoPesquisa& pedido = security::pedidopesquisa();
  pedido.catalogo = QStringLiteral("mestre1");
  pedido.tabela = QStringLiteral("MATERIAIS");
  // Opens on no product: the user's conditions find them.
  pedido.abertura = db::SqlCondition{QStringLiteral("[CODIGO DO PRODUTO] = ?"), {QString()}};
  // A product deleted from the search meets the register's own checks.
  pedido.excluir = [](const QVariant& chave) {
    // An empty text means the product was deleted. A refusal is thrown, which is how its text gets
    // back to the search. The function captures nothing, so it does not depend on this form
    // staying open.
    if (const QString recusa = textodarecusa(excluiproduto(common::bnc(), db::toText(chave))); !recusa.isEmpty())
      throw std::runtime_error(recusa.toStdString());
  };
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Entrou em pesquisar "), windowTitle(),
                        QStringLiteral("True"));
  // Shown last, once the request is complete.
  ui::forms().show(QStringLiteral("pesquisa"), ui::ShowMode::Free);
}

}  // namespace registers
