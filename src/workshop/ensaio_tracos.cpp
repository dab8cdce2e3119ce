/*
 * Holds the fixed traits that tell one kind of extinguisher discharge test from another: table,
 * captions, accepted types, messages, thresholds and switches. The list is built once, on first
 * use, and then handed out read-only, whole, by key or as the water entry. Each entry is filled
 * field by field, and a field left unset keeps the default of TracosEnsaio. The foam entry starts
 * as a copy of the halon one, and the water entry must stay first.
 */
#include "workshop/ensaio_tracos.h"

namespace workshop {
namespace {

// Takes exactly nine captions, in sheet order. They pass through fromUtf8 because they hold
// accented letters and signs.
QStringList linhasde(const char* c, const char* d, const char* e, const char* f, const char* g, const char* h, const char* i,
                     const char* j, const char* k) {
  QStringList l;
  for (const char* s : {c, d, e, f, g, h, i, j, k}) l << QString::fromUtf8(s);
  return l;
}

// The captions of the sheets without a jet range: C to I over the water's
// D to J.
QStringList linhassemalcance(const char* c, const char* e) {
  return linhasde("A - Massa do Extintor Carregado (gramas)", "B - Tempo de Descarga (Segundos)", c,
                  "D - Massa Expelida D=( A - C ) (g)", e, "F - Resíduo de Carga F=(C - E) (g)",
                  "G - Carga Real Verificada G=(D + F) (g)", "H - Tolerância de Carga  (G x 100 / Carga Nominal) - 100",
                  "I - Rendimento  D x 100 / G");
}

std::vector<TracosEnsaio> monta() {
  const auto u = [](const char* s) { return QString::fromUtf8(s); };
  std::vector<TracosEnsaio> f;

  // Added first because tracosagua takes the front of the list.
  TracosEnsaio ag;
  ag.chave = u("AG");
  ag.formulario = u("ensaiodescag");
  ag.tabela = u("FUNCIONAMENTO AGUA");
  ag.legendaprojeto = u("Selecione o Equip.");
  ag.legendaativacao = u("Ensaio de Descarga Agua");
  ag.minimo = u("Mínimo de 95 %");
  ag.temalcance = true;
  ag.modelo = u("plaenAG");
  // One entry serves several types, but the lookup goes by chave: tracosensaio with "AP" returns
  // null, with "AG" this entry.
  ag.tipos = {u("AG"), u("AP")};
  ag.ordemnaoencontrada = u("Ordem de Serviço Não Encontrada !! ou não possui extintores de AP / AG");
  ag.cilindronaoencontrado = u("Cilindro Não Encontrado ou não é Agua!");
  // The letters jump from B to D because this sheet has a jet range, whose caption C is kept apart
  // in linhaalcance.
  ag.linhas = linhasde("A - Massa do Extintor Carregado (gramas)", "B - Tempo de Descarga (Segundos)",
                       "D - Massa do Ext Descarreg com Residuo(g)", "E - Massa Expelida E=( A - D ) (g)",
                       "F - Massa do Extintor Descarreg sem residuo (g)", "G - Resíduo de Carga G=(D - F) (g)",
                       "H - Carga Real Verificada H=(E + G) (g)", "I - Tolerância de Carga  I = (H x 100 / Cn) - 100 (%)",
                       "J - Rendimento  E x 100 / H (%)");
  ag.linhaalcance = u("C - Alcance do Jato (m)");
  ag.requisitotempo = u("Mín       50 s e 80s");
  ag.faixacapacidade = u("[Cn] 10,50,75 e 100Lts");
  ag.requisitotolerancia = u("± 2%");
  ag.requisitoalcance = u("Mín         4 e 6Mts");
  // The list receives a copy, so a field set after this line would not reach it.
  f.push_back(ag);

  TracosEnsaio co2;
  co2.chave = u("CO2");
  co2.formulario = u("ensaiodesc");
  co2.tabela = u("FUNCIONAMENTO CO2");
  co2.legendaprojeto = u("Selecione o Equip.");
  co2.legendaativacao = u("Ensaio de Descarga Co2");
  // One threshold for the label, the screen's proposal and the save.
  co2.minimo = u("Mínimo de 75 %");
  co2.limiartela = 75;
  co2.limiargravacao = 75;
  co2.propostasomenteF = true;
  co2.sempressurizacao = true;
  co2.gravapropelente = false;
  co2.tipoensaio = 1;
  co2.toleranciacomponto = true;
  co2.rendimentoinvariante = true;
  co2.tipoguardado = u("CO2");
  co2.novocomf3 = true;
  co2.cargazero = u("Verifique os Campos!\nImpossível Continuar Com Valor Zero!");
  co2.modelo = u("plaenco2");
  co2.tipos = {u("CO2")};
  co2.ordemnaoencontrada = u("Ordem de Serviço Não Encontrada !! ou não possui extintores de Co2");
  co2.cilindronaoencontrado = u("Cilindro Não Encontrado ou não é Co2!");
  co2.linhas = linhassemalcance("C - Massa do Ext Parcialmente Descarreg (g)", "E - Massa do Extintor Totalmente Descarreg (g)");
  co2.requisitotempo = u("Mín 8 s");
  co2.faixacapacidade = u("[Cn] de 1Kg até 6Kg");
  co2.requisitotolerancia = u("0% / -5 %");
  f.push_back(co2);

  // Shared by the powder and halon sheets, and by foam through its copy of halon; CO2 passes its
  // own wording for both weighings.
  const char* comresiduo = "C - Massa do Ext Descarreg com Residuo(g)";
  const char* semresiduo = "E - Massa do Extintor Descarreg sem residuo (g)";

  TracosEnsaio pqs;
  pqs.chave = u("PQS");
  pqs.formulario = u("ensaiodescpqs");
  pqs.tabela = u("FUNCIONAMENTO PQS");
  pqs.legendaprojeto = u("Dados da Ampola");
  pqs.legendaativacao = u("Ensaio de Descarga PQS");
  pqs.minimo = u("Mínimo de 85 %");
  // As with CO2, the number in the caption and these two thresholds are separate values that must
  // agree.
  pqs.limiartela = 85;
  pqs.limiargravacao = 85;
  pqs.rendimentoinvariante = true;
  pqs.modelo = u("plaenpqs");
  pqs.legendacartucho = u("Dados da Ampola");
  pqs.cartuchocomfoco = true;
  pqs.teclasgrade = TracosEnsaio::TeclasGrade::EnterComLinha;
  pqs.tipos = {u("PQS"), u("PQSI"), u("PQSABC"), u("PQSBC")};
  pqs.filtronumero = TracosEnsaio::FiltroNumero::Nenhum;
  pqs.ordemnaoencontrada = u("Ordem de Serviço Não Encontrada !! ou não possui extintores de Pqs");
  pqs.cilindronaoencontrado = u("Cilindro Não Encontrado!");
  pqs.linhas = linhassemalcance(comresiduo, semresiduo);
  pqs.requisitotempo = u("Mín 8s");
  pqs.faixacapacidade = u("[Cn] 1 até 12kg");
  pqs.requisitotolerancia = u("[Cn] até (2k +-5%) (>4 até 6k +- 3%) (>6k +- 2%)");
  pqs.marcatolerancia = u("+");
  f.push_back(pqs);

  // Halon and mechanical foam: one sheet design, their own captions and
  // requirements; the yield kept invariant, the cartridge number focused.
  const QString zero = u("Verifique os Campos!\nImpossível Continuar Com Valor Zero!");
  TracosEnsaio halon;
  // The key and the type are spelled differently here: tracosensaio finds this entry by "HALLON",
  // while tipos holds "HALON". The comparison is exact, so one does not stand for the other.
  halon.chave = u("HALLON");
  halon.formulario = u("ensaiodeschalo");
  halon.tabela = u("FUNCIONAMENTO HALON");
  halon.legendaprojeto = u("Selecione o Equip.");
  halon.legendaativacao = u("Ensaio de Descarga Halon");
  // No thresholds are set for this entry, so those of the struct's defaults apply, here and in the
  // foam copy.
  halon.minimo = u("Mínimo de 95 %");
  halon.rendimentoinvariante = true;
  halon.pesquisaantesdesalvar = false;
  halon.enterentrecilindros = true;
  halon.focoemtodasasgrades = true;
  halon.cargazero = zero;
  halon.modelo = u("plaenhalo");
  halon.legendacartucho = u("Dados da Ampola");
  halon.cartuchocomfoco = true;
  halon.teclasgrade = TracosEnsaio::TeclasGrade::TodaTeclaFecha;
  halon.tipos = {u("HALON")};
  halon.filtronumero = TracosEnsaio::FiltroNumero::Nenhum;
  halon.ordemnaoencontrada = u("Ordem de Serviço Não Encontrada !! ou não possui extintores de HALON");
  halon.cilindronaoencontrado = u("Cilindro Não Encontrado!");
  halon.linhas = linhassemalcance(comresiduo, semresiduo);
  halon.requisitotempo = u("Mín 8s");
  halon.faixacapacidade = u("Ext Portatil CE 20B");
  halon.requisitotolerancia = u("5%");
  halon.marcatolerancia = u("+");
  f.push_back(halon);

  // Copied once halon is complete, so foam inherits whatever is not overridden below, such as the
  // minimum caption, the zero-load message, the line captions and the cartridge focus. A change to
  // one of those in halon changes foam too.
  TracosEnsaio esa = halon;
  esa.chave = u("ESA");
  esa.formulario = u("ensaiodescesa");
  esa.tabela = u("FUNCIONAMENTO ESA");
  esa.legendaativacao = u("Ensaio de Descarga Espuma");
  // Undoes two switches that halon set; without these lines the copy would keep halon's behaviour.
  esa.pesquisaantesdesalvar = true;
  esa.enterentrecilindros = false;
  esa.modelo = u("plaenesa");
  esa.teclasgrade = TracosEnsaio::TeclasGrade::EnterEsc;
  esa.tipos = {u("ESA"), u("ESAM")};
  esa.ordemnaoencontrada = u("Ordem de Serviço Não Encontrada !! ou não possui extintores de ESA");
  esa.requisitotempo = u("Mín 50 s");
  esa.faixacapacidade = u("[Cn] 9 e 10Lts 50 Lts");
  esa.requisitotolerancia = u("2%");
  f.push_back(esa);
  return f;
}

}  // namespace

const std::vector<TracosEnsaio>& familiaensaios() {
  // Built on the first call and const from then on, so pointers and references into it stay valid
  // until the program ends.
  static const std::vector<TracosEnsaio> f = monta();
  return f;
}

const TracosEnsaio* tracosensaio(const QString& chave) {
  // Walks by reference on purpose: the address returned is that of the element in the static list,
  // not of a loop copy. Callers must handle the null given for an unknown key, and letter case
  // counts.
  for (const TracosEnsaio& t : familiaensaios())
    if (t.chave == chave) return &t;
  return nullptr;
}

// Relies on the order of the additions in monta, not on the key; another entry placed first would
// be returned as water.
const TracosEnsaio& tracosagua() { return familiaensaios().front(); }

}  // namespace workshop
