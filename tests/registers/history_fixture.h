#pragma once
// The client register with the tables of the client's history: complaints,
// quotes and topic quotes, counter sales, orders, notes, documents, mail
// and receivables, and a main window whose menu items carry the rights the
// history follows.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include "cadastro_fixture.h"
#include "core/startup_state.h"
#include "finance/schema.h"
#include "fiscal/procedures.h"
#include "fiscal/schema.h"
#include "mail/schema.h"
#include "platform/db/procedures.h"
#include "registers/client_record.h"
#include "sales/forms.h"
#include "workshop/forms.h"
#include "workshop/order_record.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace testcadastro {

class Historico : public Cadastro {
 protected:
  QTemporaryDir dados;
  Principal* principal = nullptr;

  void SetUp() override {
    Cadastro::SetUp();
    install([](db::Schema& s) {
      workshop::declareSchema(s);
      finance::declareSchema(s);
      fiscal::declareSchema(s);
      mail::declareSchema(s);
    });
    fiscal::registerProcedures(db::procedures());
    workshop::registerProcedures(db::procedures());
    sales::registerForms(ui::forms());
    workshop::registerForms(ui::forms());
    core::startup().pastadados = dados.path() + u'/';
    core::startup().pastadocumentos = QStringLiteral("documentos/");
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Principal>(); });
    principal = static_cast<Principal*>(ui::forms().get(QStringLiteral("inicio")));
    cliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  }

  void insere(const char* chave, const QString& sql, const QVariantList& valores = {}) {
    key(QString::fromLatin1(chave)).execute(sql, valores);
  }
  void orcamento(const QString& codigo, bool topico = false, const QString& cliente = QStringLiteral("00001")) {
    if (!cliente.isEmpty()) testsupport::clientenomeado(cliente);
    // A topic quote's log entry names its header, which its save writes first.
    if (topico)
      insere("BNC7", QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE]) VALUES (?, ?)"), {codigo, cliente});
    insere("BNC7",
           QStringLiteral("INSERT INTO [%1] (CODIGO, DATA, [CODIGO CLIENTE], TIPO) VALUES (?, ?, ?, ?)")
               .arg(topico ? QStringLiteral("ORCAMENTOS ENVIADOS TOPICOS") : QStringLiteral("ORCAMENTOS ENVIADOS")),
           {codigo, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), cliente, topico ? 2 : 1});
  }
  // A note header of NOTAS or NOTAS1.
  void nota(const char* tabela, const QString& numero, bool status, const QString& pedido, const QVariant& cnpj = {},
            const QString& mais = {}, const QVariantList& valores = {}) {
    QVariantList v{numero, status, pedido, QStringLiteral("00001"),
                   cnpj.isValid() ? cnpj : QVariant(QMetaType::fromType<QString>())};
    v += valores;
    insere("BNC",
           QStringLiteral(
               "INSERT INTO %1 ([NUMERO DA NOTA], status, [CODIGO PEDIDO], [CODIGO DO CLIENTE], CNPJ%2) VALUES (?, ?, ?, ?, ?%3)")
               .arg(QString::fromLatin1(tabela), mais.isEmpty() ? QString() : QStringLiteral(", ") + mais,
                    QStringLiteral(", ?").repeated(int(valores.size()))),
           v);
  }
  // A received mail of the client; its ID.
  qint64 recebido(const QString& assunto, const QDateTime& quando, const QString& de = QStringLiteral("ana@acme.com.br"),
                  const QString& arquivo = {}) {
    return key(QStringLiteral("BANCMAIL"))
        .scalar(QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, hora, conteudo, [DATA recebimento], "
                               "origem, tipo) VALUES ('nos@empresa.com.br', ?, ?, ?, ?, ?, '00001', 1) RETURNING ID"),
                {de, assunto, quando.time().toString(QStringLiteral("HH:mm:ss")), arquivo, quando})
        .toLongLong();
  }
  // A document row of the client, with its file when `existe`.
  QString documento(const QString& nome, const QDate& data, bool existe,
                    const QString& tipo = QStringLiteral("Ms Word Documento")) {
    const QString pasta = registers::pastacliente(QStringLiteral("00001"));
    QDir().mkpath(pasta);
    const QString caminho = pasta + u'/' + nome;
    if (existe) {
      QFile f(caminho);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("conteudo");
    }
    insere("BNC6",
           QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, [tipo documento], DATA, RELACIONADO, [TIPO RELACAO], localizacao) "
                          "VALUES (?, ?, ?, '00001', 1, ?)"),
           {nome, tipo, data, caminho});
    return caminho;
  }

  // The history of the client, rebuilt as leaving the code box does.
  void historico(const QString& codigo = QStringLiteral("00001")) {
    if (!f) abre();
    mostra(codigo);
  }
  // The node of the tree with that key.
  QTreeWidgetItem* no(const QString& chave) {
    for (QTreeWidgetItemIterator it(f->TreeView1); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toString() == chave) return *it;
    ADD_FAILURE() << "no node " << chave.toStdString();
    return nullptr;
  }
  // The children of a root as "key=text".
  QStringList filhos(const QString& raiz) {
    QStringList l;
    QTreeWidgetItem* r = no(raiz);
    for (int i = 0; r && i < r->childCount(); ++i)
      l << r->child(i)->data(0, Qt::UserRole).toString() + u'=' + r->child(i)->text(0);
    return l;
  }
  void clica(const QString& chave) { f->TreeView1_NodeClick(no(chave)); }
};

}  // namespace testcadastro
