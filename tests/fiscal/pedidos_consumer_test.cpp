// The consumer panel of an NFC-e: the CPF look-up, the municipality code
// and the registration of a new buyer by "Pronto".

#include <QTimer>

#include "fiscal/consumer_record.h"
#include "pedidos_fixture.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/register_values.h"

namespace {

// Drives the consumer panel through the form's own handlers: a test fills the Text13 boxes, calls
// Text13_LostFocus for the box being left or Command10_Click for "Pronto", then reads the boxes,
// Check7, the label l[5] and the client table. Leaving box 0 looks the CPF up, and leaving box 7
// turns city, district, country and state into the municipality code in box 6. "Pronto" validates
// the panel, closes it and, with Check7 ticked, adds the buyer. A dialog that a handler will raise
// has to be queued before the handler is called.
const QString CpfValido = QStringLiteral("52998224725");

class Consumidor : public testpedidos::Nota {
 protected:
  // The form that Nota::SetUp leaves in f is closed first, so abre(5) starts from a newly opened
  // one.
  void SetUp() override {
    Nota::SetUp();
    f->close();
    abre(5);
    // The opening leaves the focus in the CPF box; the user has moved on.
    f->t[1]->setFocus();
  }
  // Fills a box without calling its lost-focus handler, so a test can prepare several boxes before
  // the one whose departure it checks.
  void texto(int i, const QString& v) { f->Text13[i]->setText(v); }
  // Calls the handler directly, so the look-up runs at a known moment and does not depend on the
  // window system moving the focus.
  void sai(int i, const QString& v) {
    texto(i, v);
    f->Text13_LostFocus(i);
  }
  // The values are bound in the order of the columns, not of the parameters: [Município] takes the
  // numeric code, while the name goes to [Nome_Município].
  void municipio(int ind, qint64 codigo, const QString& nome, const QString& cidade, const QString& uf,
                 const QString& distrito) {
    bnc().execute(QStringLiteral("INSERT INTO MUNICIPIOS (ind, [Nome_Município], [Município], nome_distrito, cidade, est) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {ind, nome, codigo, distrito, cidade, uf});
  }
  // Counts the whole register, so a test that compares it must know what was there before.
  qint64 clientes() {
    return db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]")));
  }
  // Since texto does not run the CPF look-up, nothing here ticks Check7 for an unknown CPF; it is
  // ticked by hand so that "Pronto" registers the buyer.
  void preenche() {
    // The position is the box index, so v[6] is the municipality code and v[7] the state. v[0]
    // stays empty because the CPF is written separately.
    const char* v[] = {"", "JOSE DA SILVA", "RUA A", "10", "CENTRO", "VILA TESTE", "3500001", "SP", "01000-000",
                       "5555-1234", "jose@x.com", "1058"};
    texto(0, CpfValido);
    for (int i = 1; i <= 11; ++i) texto(i, QString::fromLatin1(v[i]));
    f->Check7->setChecked(true);
  }
};

TEST_F(Consumidor, AWrongOrPunctuatedCpfIsRefusedAndCleared) {
  // The first ends in 4 where the check digit is 5, the second is the valid number with
  // punctuation, and the third has ten digits.
  for (const char* cpf : {"52998224724", "529.982.247-25", "5299822472"}) {
    SCOPED_TRACE(cpf);
    h.dialogs().expectQuestion(QStringLiteral("CPF Inválido!")).answer(ui::vbOK);
    // A marker: a refusal clears the CPF box alone and leaves the rest of the panel as typed.
    texto(5, QStringLiteral("KEPT"));
    sai(0, QString::fromLatin1(cpf));
    EXPECT_EQ(f->Text13[0]->text(), QString());
    EXPECT_EQ(f->Text13[5]->text(), QStringLiteral("KEPT"));
  }
}

TEST_F(Consumidor, AKnownCpfFillsThePanelAndAnUnknownOneOffersTheRegistration) {
  // The buyer's CPF is kept in the client's cnpj field, which is where the look-up has to find it.
  testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("MARIA"), [](registers::FichaCliente& c) {
    c.cnpj = CpfValido;
    c.cidade = QStringLiteral("SANTOS");
    c.estado = QStringLiteral("SP");
    c.email = QStringLiteral("m@x.com");
  });
  sai(0, CpfValido);
  EXPECT_EQ(f->Text13[1]->text(), QStringLiteral("MARIA"));
  EXPECT_EQ(f->Text13[5]->text(), QStringLiteral("SANTOS"));
  EXPECT_EQ(f->Text13[10]->text(), QStringLiteral("m@x.com"));
  EXPECT_FALSE(f->Check7->isVisible());
  EXPECT_FALSE(f->Check7->isChecked());
  // Also a valid CPF, but of no client: MARIA's data must go, and the offer to register appears
  // already ticked.
  sai(0, QStringLiteral("11144477735"));
  EXPECT_EQ(f->Text13[1]->text(), QString());
  EXPECT_TRUE(f->Check7->isVisible());
  EXPECT_TRUE(f->Check7->isChecked());
  // Left again with the same CPF (back from a refusal): what was typed and
  // the tick the user took away stay.
  texto(1, QStringLiteral("JOAO"));
  f->Check7->setChecked(false);
  sai(0, QStringLiteral("11144477735"));
  EXPECT_EQ(f->Text13[1]->text(), QStringLiteral("JOAO"));
  EXPECT_FALSE(f->Check7->isChecked());
}

TEST_F(Consumidor, LeavingTheStateFindsTheMunicipalityCode) {
  // Both rows share name, city and state and differ in code and district, so the district alone
  // can tell them apart.
  municipio(900001, 3599901, QStringLiteral("VILA TESTE"), QStringLiteral("VILINHA"), QStringLiteral("SP"),
            QStringLiteral("BAIRRO ALTO"));
  municipio(900002, 3599902, QStringLiteral("VILA TESTE"), QStringLiteral("VILINHA"), QStringLiteral("SP"),
            QStringLiteral("CENTRO"));
  struct Caso {
    const char *cidade, *uf, *bairro, *pais, *codigo;
    const char* mensagem;
  };
  // The city may match the municipality's name or its cidade column. District CENTRO gives
  // 3599902; the unknown OUTRO falls back to 3599901. State "ex", even in lower case, gives
  // 9999999. Country 0230 leaves the code alone, as a blank city does after its message, whereas
  // an unknown city empties it.
  const Caso casos[] = {
      {"VILA TESTE", "SP", "CENTRO", "1058", "3599902", nullptr},
      {"VILINHA", "SP", "BAIRRO ALTO", "1058", "3599901", nullptr},
      {"VILINHA", "SP", "OUTRO", "1058", "3599901", nullptr},
      {"VILA TESTE", "ex", "", "1058", "9999999", nullptr},
      {"VILA TESTE", "SP", "", "0230", "KEPT", nullptr},
      {" ", "SP", "", "1058", "KEPT", "Digite uma Cidade!!"},
      {"NENHUMA", "SP", "", "1058", "", "Estado e Cidade Não Cadastrados Impossivel Continuar!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cidade);
    texto(5, QString::fromUtf8(c.cidade));
    texto(4, QString::fromUtf8(c.bairro));
    texto(11, QString::fromUtf8(c.pais));
    // Tells a box that was left alone from one that was emptied, which the last two cases need.
    texto(6, QStringLiteral("KEPT"));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    sai(7, QString::fromUtf8(c.uf));
    EXPECT_EQ(f->Text13[6]->text(), QString::fromUtf8(c.codigo));
  }
}

TEST_F(Consumidor, ProntoAsksForTheCpfAndTheStateBeforeItCloses) {
  // Shown first, so that finding it visible after a refusal proves that "Pronto" did not close it.
  f->vbActiveContainer6->show();
  h.dialogs().expectQuestion(QStringLiteral("O CPF do Cliente é Obrigatório!!")).answer(ui::vbOK);
  f->Command10_Click();
  EXPECT_TRUE(f->vbActiveContainer6->isVisible());
  f->t[1]->setFocus();  // the user leaves the CPF box before filling the rest
  preenche();
  texto(7, QString());
  h.dialogs().expectQuestion(QStringLiteral("É Obrigatório Digitar a Unidade de Federação do Cliente !!")).answer(ui::vbOK);
  f->Command10_Click();
  // The box was emptied above, so it is the refusal itself that puts SP back.
  EXPECT_EQ(f->Text13[7]->text(), QStringLiteral("SP"));
  EXPECT_TRUE(f->vbActiveContainer6->isVisible());
  EXPECT_EQ(clientes(), 0);
}

// The new buyer's code follows the register's highest number; A and B codes are not numbers.
TEST_F(Consumidor, ProntoRegistersANewBuyerOnceWithTheNextCode) {
  struct Caso {
    QStringList existentes;
    const char* codigo;
  };
  // An empty register starts at 00001. In the second case 41 + 1 gives 00042, padded to five
  // digits; a plain text maximum would have picked C0001.
  const Caso casos[] = {{{}, "00001"}, {{"00041", "A0100", "B0200", "C0001"}, "00042"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    for (const QString& e : c.existentes) testsupport::umcliente(e, QStringLiteral("OUTRO ") + e);
    preenche();
    // The previous pass closed the panel, so it has to be shown again for the check below to mean
    // something.
    f->vbActiveContainer6->show();
    f->Command10_Click();
    EXPECT_FALSE(f->vbActiveContainer6->isVisible());
    EXPECT_EQ(f->l[5]->text(), QStringLiteral("JOSE DA SILVA"));
    const std::optional<registers::Cliente> novo = registers::lecliente(bnc(), QString::fromLatin1(c.codigo));
    ASSERT_TRUE(novo);
    EXPECT_EQ(novo->cgc, CpfValido);
    EXPECT_EQ(novo->cidade, QStringLiteral("VILA TESTE"));
    EXPECT_EQ(novo->codigomunicipio, QStringLiteral("3500001"));
    EXPECT_TRUE(novo->pessoafisica);
    EXPECT_EQ(clientes(), c.existentes.size() + 1);
    // Pressed again, the known CPF is not added twice.
    f->Command10_Click();
    EXPECT_EQ(clientes(), c.existentes.size() + 1);
  }
  // Unticked, nothing is written.
  bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
  preenche();
  f->Check7->setChecked(false);
  f->Command10_Click();
  EXPECT_EQ(clientes(), 0);
  // The typed name still reaches the note, although no client was saved.
  EXPECT_EQ(f->l[5]->text(), QStringLiteral("JOSE DA SILVA"));
}

}  // namespace
