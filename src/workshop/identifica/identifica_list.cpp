// The identification sheet's order item list table1: its columns, the
// cells changed in place, and a double-click that brings the unit of a
// row back onto the sheet and offers its deletion.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/register_values.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/identifica/identifica.h"
#include "workshop/unit_list_record.h"

namespace workshop {
namespace {

const db::Connection& bnc() { return db::connections().get(common::chave::BNC); }
const db::Connection& bnc4() { return db::connections().get(common::chave::BNC4); }

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// A flag of the list: "Sim", "Não", nothing when null.
QString simnao(const QVariant& v) {
  if (db::isNull(v)) return {};
  return db::toFlag(v) ? QStringLiteral("Sim") : QStringLiteral("Não");
}

}  // namespace

void identifica::configuralista(ui::FormBuilder& b) {
  static const std::pair<const char*, const char*> titulos[] = {{"Cilindro", "Cilindro"},
                                                                {"Patrimonio", "Patrimonio"},
                                                                {"SELO", "Selo"},
                                                                {"TIPO", "Tipo"},
                                                                {"Capacidade", "Capacidade"},
                                                                {"MES/ANO FABRICACAO", "Fabric"},
                                                                {"MES/ANO ULTIMO TESTE", "Ult Teste"},
                                                                {"ORDEM RETIRADA", "ORDEM RETIRADA"},
                                                                {"CODIGO EXTINTOR", "Serviço"},
                                                                {"MARCA/FABRICANTE", "Fabricante"},
                                                                {"PRESSAO TRABALHO", "P.Trab"},
                                                                {"PESO CILINDRO VAZIO", "Peso Vazio"},
                                                                {"PESO CILINDRO CHEIO", "P. Cheio"},
                                                                {"VOLUME", "Volume"},
                                                                {"CAPACIDADE CARGA", "Cap N. Carga"},
                                                                {"PRESSAO TESTE", "Press Teste (Alta)"},
                                                                {"TESTADO A PRESS DE", "P. Teste Baixa"},
                                                                {"VOLUMETRICA INSTANTANEA", "E. Volum Inst"},
                                                                {"VOLUMETRICA PERMANENTE", "E. Volum Perm."},
                                                                {"PERC DE DEFORMACAO", "% Def"},
                                                                {"PROXIMA INSP/REC", "prox I/Rec"},
                                                                {"PROXIMO TESTE", "Prox Teste"},
                                                                {"OBSERVACAO", "obs"}};
  // The services' captions, in the order of their columns, then the approval.
  static const std::array<const char*, kColunasServicos.size()> servicos = {
      "V. Ext",     "V Int", "I Roscas", "Fosfat", "Pint Int.", "Sec Inter", "Insp Estanquei",
      "Insp Final", "Insp",  "Rec",      "Teste",  "Pint",      "Decap"};
  QList<ui::GridColumn> colunas;
  for (const auto& [campo, titulo] : titulos) colunas.append({QString::fromUtf8(campo), QString::fromUtf8(titulo)});
  const auto marca = [&colunas](const char* campo, const char* titulo) {
    ui::GridColumn c{QString::fromUtf8(campo), QString::fromUtf8(titulo)};
    c.text = simnao;
    colunas.append(c);
  };
  for (size_t i = 0; i < servicos.size(); ++i) marca(kColunasServicos[i], servicos[i]);
  marca("APROVADO", "Aprov");
  table1->setColumns(colunas, ui::DataGrid::Fields::All);

  // Every field but the keys, the seal and the status changes in place,
  // for a user with the right to change.
  table1->setEditableBy(camposalteraveis(), [this](int linha, const QString& campo, const QString& texto) {
    if (!security::direitos().podealterar) {
      aviso(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
      return false;
    }
    db::RecordSet* rs = table1->recordset();
    std::optional<QString> recusa;
    try {
      // The row as the list read it (the grid reads it again after each
      // write); saved again over another writer's change to the field, the
      // row as it stands then.
      const qint64 indice = db::toInteger(rs->valueAt(linha, rs->fieldIndex(QStringLiteral("INDICE"))));
      if (!common::gravaperguntando(
              linhadalista(*rs, linha),
              [&](const std::optional<db::LoadedRow>& lido) {
                const AlteracaoUnidade a = alteraunidade(bnc4(), common::bnc6(), indice, campo, texto, *lido);
                recusa = a.recusa;
                return a.conflito;
              },
              [&] {
                rs->reread(linha);
                table1->reload();
              }))
        return false;
    } catch (const platform::NumberedError& e) {
      recusa = QStringLiteral("Não foi possível gravar a alteração: ") + e.description();
    }
    if (recusa) aviso(*recusa);
    return !recusa;
  });
  b.onDblClick(table1, &identifica::table1_DblClick);
}

void identifica::pegaiten1() {
  Equipamento e = unidade();
  const db::RecordSet* lista = table1->recordset();
  const int linha = table1->row();
  std::optional<qint64> indice;
  if (lista && lista->isOpen() && linha >= 0 && linha < lista->count()) {
    const int i = lista->fieldIndex(QStringLiteral("INDICE"));
    if (i >= 0 && !db::isNull(lista->valueAt(linha, i))) indice = db::toInteger(lista->valueAt(linha, i));
  }
  // The unit as stored now: its row read first, then the list's columns
  // of it again, so that what the boxes show is never older than the row
  // its save checks. Gone since the list was read, the list's row shows,
  // to be saved only when asked.
  db::LoadedRow lido;
  db::RecordSet agora;
  if (indice) {
    try {
      lido = db::loadedRow(bnc4(), QStringLiteral("NOVA HIDRO"), {QStringLiteral("INDICE = ?"), {*indice}});
      agora = unidadedalista(bnc4(), *indice);
    } catch (const platform::NumberedError&) {
      indice.reset();  // unread: shown from the list, saved as a unit typed new
    }
  }
  if (indice && agora.count() > 0)
    workshop::pegaiten1(agora, 0, e);
  else
    workshop::pegaiten1(lista ? *lista : db::RecordSet(), linha, e);
  mostra(e);
  if (!indice) {
    unidadelida.reset();
    return;
  }
  if (!lido.stored || agora.count() == 0) lido = db::LoadedRow{true, 0, {{QStringLiteral("indice"), *indice}}};
  unidadelida = UnidadeLida{lido, unidade()};
}

void identifica::table1_DblClick() {
  db::RecordSet* lista = table1->recordset();
  const int linha = table1->row();
  const bool temlinha = lista && lista->isOpen() && linha >= 0 && linha < lista->count();
  if (temlinha) {
    const QVariant codigo = lista->valueAt(linha, lista->fieldIndex(QStringLiteral("CODIGO EXTINTOR")));
    c3->setText(db::isNull(codigo) ? QString() : db::toText(codigo));
    // the captions stay as they are
    ui::resumeNext([&] {
      registers::abreservico(rsservicos, bnc(), c3->text());
      if (rsservicos.count() > 0) {
        rsservicos.moveFirst();
        const bool inspecao = tipomedido(registers::leservico(rsservicos).tipo);
        Label1[13]->setText(inspecao ? QStringLiteral("Prox Insp") : QStringLiteral("Prox I/Rec"));
        Label1[23]->setText(inspecao ? QStringLiteral("Últ Insp") : QStringLiteral("Últ Rec."));
      }
    });
    pegaiten1();
    mostramedidas(true);
  }
  if (!common::confirma(QStringLiteral("Deseja Excluir?"))) return;
  if (!security::direitos().podeexcluir) {
    aviso(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  if (!temlinha) return;
  QString falha;
  try {
    const qint64 indice = db::toInteger(lista->valueAt(linha, lista->fieldIndex(QStringLiteral("INDICE"))));
    db::RowClaim excluida;
    const ExclusaoUnidade r =
        excluiunidade(common::bnc(), bnc4(), common::bnc6(), indice, security::usuario().usuariologado, &excluida);
    if (r) {
      esqueceunidade(indice);
      table1->forget(linha);
      if (unidades.isOpen() && linha < unidades.count()) unidades.forget(linha);
      return;
    }
    falha = r.peca ? textosemmovimento(*r.peca) : cilindroexcluido(excluida);
  } catch (const platform::NumberedError& e) {
    falha = textoerrogravacao(e.number(), e.description());
  }
  // Nothing was deleted: the list shows the order as it is now.
  aviso(falha);
  // the list keeps what it showed
  ui::resumeNext([&] {
    unidades = unidadesdaordem(bnc4(), t[0]->text());
    table1->setDataSource(unidades);
  });
}

}  // namespace workshop
