// The discharge-test sheets' fixture: one sheet open with the rights to
// save and delete and its agent's key set, an order's units in the unit
// register, and the steps a test takes on the sheet.

#pragma once

#include <QApplication>
#include <QLineEdit>

#include "named_order.h"
#include "records_fixture.h"
#include "workshop/ensaiodesc/ensaiobase.h"

namespace testregistros {

template <class Folha = workshop::ensaiobase>
class FolhaDescarga : public Registros {
 protected:
  Folha* f = nullptr;
  int capacidade = 4;  // of the units put in the register

  void abre(const char* formulario, const char* chave, const char* tabelaensaio) {
    direitos(formulario, true, true);
    s.chaveensaio = QString::fromLatin1(chave);
    nometabela = QString::fromLatin1(tabelaensaio);
    f = static_cast<Folha*>(&h.open(QString::fromLatin1(formulario)));
  }
  QString tabela() const { return nometabela; }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }

  void unidade(const char* ordem, const char* numero, const char* tipo, const char* patrimonio = "", const char* selo = "S1") {
    testworkshop::ordemnomeada(bnc4(), QString::fromLatin1(ordem));
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], TIPO, [NUMERO FABRICANTE], "
                                  "[MARCA/FABRICANTE], [MES/ANO FABRICACAO], [CAPACIDADE NORMAL], [NUMERO DO SELO]) "
                                  "VALUES (?, ?, ?, ?, 'KIDDE', '03/2020', ?, ?)"),
                   {QString::fromLatin1(ordem), QString::fromLatin1(numero), QString::fromLatin1(tipo),
                    QString::fromLatin1(patrimonio), capacidade, QString::fromLatin1(selo)});
  }
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  // The order, the unit and the three yields of the Prova.
  void folha(const char* ordem, const char* numero, const char* i0, const char* i1, const char* i2) {
    f->t[0]->setText(QString::fromLatin1(ordem));
    f->t[1]->setText(QString::fromLatin1(numero));
    f->m[8]->setValor(QString::fromUtf8(i0));
    f->m[17]->setValor(QString::fromUtf8(i1));
    f->m[26]->setValor(QString::fromUtf8(i2));
  }
  // A, B, C and E of a unit, then its E box left.
  void mede(int slot, const char* A, const char* B, const char* C, const char* E) {
    const int b = 9 * slot;
    for (const auto& [k, v] : {std::pair{0, A}, std::pair{1, B}, std::pair{2, C}, std::pair{4, E}})
      f->m[b + k]->setValor(QString::fromLatin1(v));
    f->m_LostFocus(b + 4);
  }
  void salva() {
    espera(QStringLiteral("Pronto!"));
    f->CommandXPFree1_Click();
  }
  int testes() { return conta(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(nometabela)); }
  QVariant coluna6(const char* coluna, qint64 id) {
    return bnc6().scalar(QStringLiteral("SELECT [%1] FROM [%2] WHERE ID = ?").arg(QString::fromLatin1(coluna), nometabela), {id});
  }
  void espera(const QString& texto) { h.dialogs().expectMessage(texto); }
  QString foco() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
  }

 private:
  QString nometabela;
};

}  // namespace testregistros
