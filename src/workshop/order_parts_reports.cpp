/*
 * Stages and prints the two parts reports of a service order. montarelatoriospecas ties each menu
 * item to a fixed set of services; a click runs preparapecascil or preparapecasvinculadas with
 * that set. Both reset the shared report request, enter comestagio for the staging lock, run their
 * procedures through executa and then open the print. A failed step ends the run before printing,
 * and the lock is held until the print call returns.
 */
#include "workshop/order_parts_reports.h"

#include <QLineEdit>
#include <QMenu>
#include <optional>
#include <vector>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "registers/form_menus.h"
#include "workshop/identifica/identifica.h"

namespace workshop {
namespace {

namespace chave = common::chave;

struct Chamada {
  QString chave;
  QString nome;
  common::ProcedureValues valores;
};

// The procedures one after another; false at the first that fails.
bool executa(const std::vector<Chamada>& chamadas) {
  // Steps that ran before the failing one are not undone here, so the lists put their clearing
  // steps ahead of the ones that fill.
  for (const Chamada& c : chamadas)
    if (!common::executaprocedure(c.chave, c.nome, c.valores)) return false;
  return true;
}

// The values are matched by position, so this order has to stay that of the staging procedures.
// The four flags share one type, and the compiler would not notice two of them swapped.
common::ProcedureValues valores(const QString& ordem, const Servicos& s) {
  return {ordem, s.recarga, s.teste, s.pintura, s.inspecao};
}

// The table name is joined into the SQL as it stands, so pass a fixed name, with brackets when it
// contains a space, as in [NOVA HIDRO].
qint64 linhas(const char* tabela) {
  return common::bnc3().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).toLongLong();
}

void semdados() {
  common::exibemensagem(QStringLiteral("Não Há Dados para Imprimir!"), ui::vbExclamation, common::shared().titulomsg);
}

// The wait pointer on the sheet while a report runs, back on every path.
class Ampulheta {
 public:
  explicit Ampulheta(QWidget& w) : w_(w) { w_.setCursor(Qt::WaitCursor); }
  ~Ampulheta() { w_.unsetCursor(); }
  // A copy would reset the pointer when it was destroyed, while the report was still running.
  Ampulheta(const Ampulheta&) = delete;
  Ampulheta& operator=(const Ampulheta&) = delete;

 private:
  QWidget& w_;
};

}  // namespace

void comestagio(const std::function<void()>& trabalho) {
  std::optional<db::StagingLock> trava;
  try {
    // The try covers taking the lock and nothing else: an exception from trabalho passes on to the
    // caller, and trava still releases the lock on the way out. With no database, trabalho runs
    // without a lock.
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description(), ui::vbExclamation, common::shared().titulomsg);
    return;
  }
  trabalho();
}

// Call this from inside comestagio, since it fills shared staging tables and takes no lock itself.
// The order's parts and its units are staged first, then PECASCIL is emptied and filled by the
// last step. An answer of 0 means every step ran and found nothing, which callers must tell apart
// from nullopt.
std::optional<qint64> estagiapecasvinculadas(const QString& ordem, const Servicos& s, const EstagioVinculadas& nomes) {
  if (!executa({{chave::BNC3, "LIMPA_PECAS1", {}},
                {nomes.chavepecas, "EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2", {ordem}},
                {chave::BNC3, "LIMPA_NOVA_HIDRO", {}},
                {chave::BNC4, s.todos() ? nomes.completo : nomes.simples, valores(ordem, s)},
                {chave::BNC3, "EXCLUI_PECASCIL", {}},
                {chave::BNC3, "ANEXA_PECAS_SUB_A_PECASCIL", {}}}))
    return std::nullopt;
  return linhas("PECASCIL");
}

void preparapecascil(identifica& f, const Servicos& s) {
  const QString ordem = f.t[0]->text();
  if (ordem.isEmpty()) return;
  Ampulheta espera(f);
  common::limparelatorio();
  // The third button, Cancel, is the default, so pressing Enter by habit starts nothing. The
  // question comes before comestagio, so the lock is not held while the user decides.
  const int resposta =
      ui::dialogs().msgBox(QStringLiteral("Sintética por Peça?"), ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton3,
                           common::shared().titulomsg);
  if (resposta == ui::vbCancel) return;
  const bool sintetica = resposta == ui::vbYes;
  const QString cliente = ordem.left(5);
  // Capturing by reference works because comestagio runs the function before it returns. A return
  // inside it leaves the staging block, not preparapecascil itself.
  comestagio([&] {
    if (!executa({{chave::BNC3, "EXCLUI_PECASCIL", {}},
                  {chave::BNC4, "LIMPA_CADASTRO_DE_CLIENTES", {}},
                  {chave::BNC, "EXPORTA_CLIENTE_MESTRE3", {cliente}},
                  {chave::BNC, "EXPORTA_CLIENTE_MESTRE2", {cliente}},
                  {chave::BNC3, "LIMPA_NOVA_HIDRO", {}},
                  {chave::BNC4, sintetica ? "EXPORTA_PECAS_PARA_MESTRE21" : "EXPORTA_PECAS_PARA_MESTRE2", {ordem}}}))
      return;
    common::ReportRequest& r = common::relatorio();
    // The summed report ignores the chosen services and prints without a row count. The detailed
    // one goes on to stage the units by service and stops with a message when no unit is left.
    if (sintetica) {
      r.nomerelatorio = QStringLiteral("pecacil2");
    } else {
      // The units whose services are exactly the ones asked for, or every
      // unit with any of them when all four are asked for.
      if (!executa({{chave::BNC4, s.todos() ? "EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO" : "EXPORTA_NOVA_HIDRO_P_MESTRE2",
                     valores(ordem, s)},
                    {chave::BNC3, "ATUALIZA_PECASCIL", {}}}))
        return;
      if (linhas("[NOVA HIDRO]") == 0) {
        semdados();
        return;
      }
      r.nomerelatorio = QStringLiteral("pecascil");
    }
    r.titulorelatorio = QStringLiteral("Relatorio de peças");
    core::imprimerelatorio();
  });
}

void preparapecasvinculadas(identifica& f, const Servicos& s) {
  Ampulheta espera(f);
  common::limparelatorio();
  // The number comes from the services panel's box here, not from t[0] as in preparapecascil.
  const QString ordem = f.t1[1]->text();
  comestagio([&] {
    const std::optional<qint64> n = estagiapecasvinculadas(ordem, s,
                                                           {chave::BNC4, QStringLiteral("EXPORTA_NOVA_HIDRO_P_MESTRE2"),
                                                            QStringLiteral("EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO")});
    if (!n) return;
    if (*n == 0) {
      semdados();
      return;
    }
    common::relatorio().nomerelatorio = QStringLiteral("pecaser2");
    core::imprimerelatorio();
  });
}

void montarelatoriospecas(identifica& f) {
  ui::FormBuilder b(f);
  struct Item {
    const char* nome;
    const char* legenda;
    QKeySequence tecla;
    Servicos servicos;
  };
  // The flags follow the fields of Servicos: recharge, test, painting, inspection. So {true,
  // false, true, false} on n6 asks for recharge and painting.
  const Item substituidas[] = {
      {"n4", "Manutenção Pr Nivel", QKeySequence(Qt::CTRL | Qt::Key_I), {false, false, false, true}},
      {"n1", "&Recargas", QKeySequence(Qt::CTRL | Qt::Key_R), {true, false, false, false}},
      {"n2", "&Pintura", QKeySequence(Qt::CTRL | Qt::Key_P), {false, false, true, false}},
      {"n6", "Rec/Pint&ura", QKeySequence(Qt::CTRL | Qt::Key_U), {true, false, true, false}},
      {"n3", "Rec/&Testes/Pintura", QKeySequence(Qt::CTRL | Qt::Key_L), {true, true, true, false}},
      {"cpm", "&Completo", QKeySequence(Qt::CTRL | Qt::Key_C), {true, true, true, true}},
  };
  for (const Item& i : substituidas)
    b.onClick(registers::itemmenu(f.pecassubst, i.nome, i.legenda, i.tecla), [&f, s = i.servicos] { preparapecascil(f, s); });
  const Item vinculadas[] = {
      {"pins", "Inspeções", QKeySequence(), {false, false, false, true}},
      {"precs", "Recargas", QKeySequence(), {true, false, false, false}},
      {"ppint", "Pinturas", QKeySequence(), {false, false, true, false}},
      {"precp", "Rec/Pintura", QKeySequence(), {true, false, true, false}},
      {"prectp", "Rec/&Teste/Pintura", QKeySequence(), {true, true, true, false}},
      {"pcomp", "&Completo", QKeySequence(), {true, true, true, true}},
  };
  for (const Item& i : vinculadas)
    b.onClick(registers::itemmenu(f.pvinculadas, i.nome, i.legenda, i.tecla),
              [&f, s = i.servicos] { preparapecasvinculadas(f, s); });
}

}  // namespace workshop
