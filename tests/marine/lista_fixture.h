/*
 * Builds the database rows and global state that a test needs before the form opens, then drives
 * the form through its grids and checks the result with SQL. SetUp fills the tables, abre points
 * the shared globals at a ship and opens the form, and escolhe works on the form that abre stored
 * in f. The row helpers write straight to the tables without touching the form, and they are tied
 * together by the same ship, raft and ordem numbers.
 */
#pragma once
// The liferaft checklist opened for ship AURORA (two liferafts) beside
// BOREAL (one), with the client, three materials of raft and other levels,
// and helpers to choose a raft and a checklist and to add rows.

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/shared.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine/listaequip/listaequip.h"
#include "marine_fixture.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
#include "registers/client_record.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "security/forms.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"

namespace testmarine {

inline const QString kForm = QStringLiteral("Lançar Invoice");

class Lista : public testmarine::Marinha {
 public:
  FormHarness h;
  // Null until abre runs, so escolhe must not be called before it. It is the address of the form
  // that h.open returns by reference, and nothing here deletes it.
  marine::listaequip* f = nullptr;
  int aurora = 0, boreal = 0;
  int r1 = 0, r2 = 0, rb = 0;  // two rafts of AURORA, one of BOREAL

  // Order matters: the base fixture comes first, then the schemas, then the rows that use their
  // tables. The client 00123 is created before the ships and rafts that carry its code.
  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      purchasing::declareSchema(s);
    });
    marine::registerForms(ui::forms());
    security::registerForms(ui::forms());
    testsupport::umcliente(QStringLiteral("00123"), QStringLiteral("ARMADORA"), [](registers::FichaCliente& c) {
      c.endereco = QStringLiteral("RUA DO CAIS 1");
      c.cidade = QStringLiteral("SANTOS");
      c.telefone = QStringLiteral("3222-1000");
    });
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    // EN and BA have the balsa flag set and XT does not, so XT003 is the one material below whose
    // level is not marked for rafts.
    bnc.execute(QStringLiteral(
        "INSERT INTO mestre.[NIVEIS DE MATERIAIS] (NIVEL, balsa) VALUES ('EN', TRUE), ('BA', TRUE), ('XT', FALSE)"));
    // Each of the level of its code's first two characters.
    const struct {
      // Prices are text with a decimal comma, so "12,5" is twelve and a half.
      const char *codigo, *nome, *preco;
    } materiais[] = {{"EN001", "FOGUETE", "12,5"}, {"BA002", "REMO", "30"}, {"XT003", "EXTINTOR", "90"}};
    for (const auto& m : materiais)
      testsupport::umproduto(QString::fromLatin1(m.codigo), QString::fromLatin1(m.nome), [&m](registers::FichaProduto& p) {
        p.unidade = QStringLiteral("PC");
        p.unitario = QString::fromLatin1(m.preco);
        p.ingles = QString::fromLatin1(m.nome) + QStringLiteral(" EN");
      });
    // The checklist's own rights, which it loads on every activation.
    testsupport::concede(QStringLiteral("listaequip"));
    aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
    boreal = navio(QStringLiteral("BOREAL"), QStringLiteral("00123"));
    r1 = balsa(aurora, QStringLiteral("SERIE-A1"), QStringLiteral("1"), QStringLiteral("00123")).balsanumero;
    r2 = balsa(aurora, QStringLiteral("SERIE-A2"), QStringLiteral("1"), QStringLiteral("00123")).balsanumero;
    rb = balsa(boreal, QStringLiteral("SERIE-B1"), QStringLiteral("1"), QStringLiteral("00123")).balsanumero;
  }

  // Any negative navio means AURORA; a default argument cannot name the member aurora itself,
  // hence the -1. The globals are filled before the form is opened.
  void abre(int navio = -1) {
    marine::estrada().numeronavio = navio < 0 ? aurora : navio;
    common::shared().textoaux = QStringLiteral("00123260001");
    common::shared().codigoselecionado = QStringLiteral("00123");
    f = static_cast<marine::listaequip*>(&h.open(QStringLiteral("listaequip")));
    // Set after opening, because activation loads the rights and would replace values assigned
    // earlier. A later activation loads them again.
    security::direitos() = {true, true, true, true, true};
  }
  // Double-clicks the raft of that row, then the checklist of that row.
  void escolhe(int balsa, int lista = -1) {
    db::RecordSet& rs = f->conn->recordset();
    for (int i = 0; i < rs.count(); ++i) {
      // The index serves both as bookmark and as grid row, so Table2 must show the records in
      // recordset order. With no match the grid keeps its current row, and that row is still
      // double-clicked.
      rs.setBookmark(i);
      if (rs.value(QStringLiteral("balsa numero")).toInt() == balsa) f->Table2->setRow(i);
    }
    f->Table2_DblClick();
    if (lista >= 0) {
      f->Table4->setRow(lista);
      f->Table4_DblClick();
    }
  }
  // extra is spliced in as column names separated by commas, and valores needs one value for each,
  // in the same order. Two names with two values give five columns and five placeholders. The
  // returned ordem can be passed on to equipamento.
  int lista(int navio, int balsa, int ordem, const QString& extra = {}, const QVariantList& valores = {}) {
    bnc5().execute(QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM") +
                       (extra.isEmpty() ? QString() : QStringLiteral(", ") + extra) + QStringLiteral(") VALUES (?, ?, ?") +
                       QString(QStringLiteral(", ?")).repeated(int(valores.size())) + u')',
                   QVariantList{navio, balsa, ordem} + valores);
    return ordem;
  }
  // The quantities are QVariant, so a test can also store null or text in place of the default 0.
  void equipamento(int navio, int balsa, int ordem, const QString& codigo, const QVariant& encontrado = 0,
                   const QVariant& substituido = 0, const QVariant& completado = 0) {
    bnc5().execute(
        QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], ENCONTRADO, SUBSTITUIDO, "
                       "COMPLETADO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {navio, balsa, ordem, codigo, encontrado, substituido, completado});
  }
  int equipamentos(int navio, int balsa, int ordem) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE NAVIO = ? AND BALSA = ? AND ordem = ?"),
                 {navio, balsa, ordem});
  }
  // Reads from AURORA only, and from r1 unless balsa is given. The column name goes into the SQL
  // text within brackets, since a placeholder can bind only values.
  QVariant coluna(const QString& nome, int ordem, int balsa = -1) {
    return valor(QStringLiteral("SELECT [%1] FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ? AND ORDEM = ?").arg(nome),
                 {aurora, balsa < 0 ? r1 : balsa, ordem});
  }
};

}  // namespace testmarine
