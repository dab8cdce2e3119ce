#include "fiscal/item_amounts_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fiscal {
namespace {

using Inteiro = __int128;

// An exact decimal: n ten-thousandths when casas is 4, n hundred-millionths
// when it is 8, and so on.
struct Exato {
  Inteiro n = 0;
  int casas = 0;
};

Inteiro vezes(Inteiro a, Inteiro b) {
  Inteiro r = 0;
  if (__builtin_mul_overflow(a, b, &r)) db::MoneyError::overflow();
  return r;
}

Inteiro mais(Inteiro a, Inteiro b) {
  Inteiro r = 0;
  if (__builtin_add_overflow(a, b, &r)) db::MoneyError::overflow();
  return r;
}

Inteiro potencia(int expoente) {
  Inteiro p = 1;
  while (expoente-- > 0) p = vezes(p, 10);
  return p;
}

// Without trailing zeros, so that products stay small.
Exato reduzido(Exato e) {
  while (e.casas > 0 && e.n % 10 == 0) {
    e.n /= 10;
    --e.casas;
  }
  return e;
}

Exato operator*(Exato a, Exato b) { return reduzido({vezes(a.n, b.n), a.casas + b.casas}); }

Exato operator+(Exato a, Exato b) {
  const int casas = std::max(a.casas, b.casas);
  return reduzido({mais(vezes(a.n, potencia(casas - a.casas)), vezes(b.n, potencia(casas - b.casas))), casas});
}

Exato operator-(Exato a, Exato b) { return a + Exato{-b.n, b.casas}; }

Exato exato(db::Money valor) { return reduzido({valor.raw(), 4}); }

// A number as typed (a quantity, a rate, a percentage), to eight decimals.
Exato exato(double valor) {
  const long double n = std::nearbyint(static_cast<long double>(valor) * 1e8L);
  if (!(std::fabs(n) < 0x1p63L)) db::MoneyError::overflow();
  return reduzido({Inteiro(static_cast<qint64>(n)), 8});
}

// A quantity as it counts in the line's value: to four decimals, a tie to even.
Exato emquatrocasas(double quantidade) { return exato(db::Money::fromDouble(quantidade)); }

Exato porcento(double percentual, Exato valor) {
  Exato r = exato(percentual) * valor;
  r.casas += 2;
  return r;
}

Exato menos(Exato valor, double desconto) { return valor - porcento(desconto, valor); }

// The value to `casas` decimals (0 to 4), a tie to even or away from zero.
db::Money arredondado(Exato e, int casas, bool afastado) {
  Inteiro q = e.n;
  if (e.casas > casas) {
    const Inteiro d = potencia(e.casas - casas);
    q = e.n / d;
    const Inteiro resto = e.n % d;
    const Inteiro dobro = 2 * (resto < 0 ? -resto : resto);
    if (dobro > d || (dobro == d && (afastado || q % 2 != 0))) q += e.n < 0 ? -1 : 1;
  } else {
    q = vezes(q, potencia(casas - e.casas));
  }
  const Inteiro raw = vezes(q, potencia(4 - casas));
  if (raw > std::numeric_limits<qint64>::max() || raw < std::numeric_limits<qint64>::min()) db::MoneyError::overflow();
  return db::Money::fromRaw(static_cast<qint64>(raw));
}

db::Money noformato(Exato e, int decimais) { return arredondado(e, std::clamp(decimais, 0, 4), true); }
db::Money emcentavos(Exato e) { return arredondado(e, 2, false); }
db::Money pleno(Exato e) { return arredondado(e, 4, false); }

// The price times the quantity, the quantity in full or as it counts in the line's value.
Exato valordalinha(double quantidade, db::Money preco) { return exato(preco) * exato(quantidade); }
Exato valorfaturado(double quantidade, db::Money preco) { return exato(preco) * emquatrocasas(quantidade); }

}  // namespace

db::Money descontado(db::Money valor, double desconto, int decimais) {
  return noformato(menos(exato(valor), desconto), decimais);
}

double descontodopreco(db::Money preco, db::Money original, std::optional<double> tributavel) {
  const double t = tributavel.value_or(100);
  return t - preco.toDouble() * (t / original.toDouble());
}

db::Money totaldalinha(double quantidade, db::Money preco, db::Money ipi, int decimais) {
  return noformato(valorfaturado(quantidade, preco) + exato(ipi), decimais);
}

db::Money impostoaproximado(double quantidade, db::Money preco, double percentual) {
  return porcentodalinha(percentual, quantidade, preco);
}

db::Money baseicms(double quantidade, db::Money preco, double percentualtributavel, int decimais) {
  return noformato(porcento(percentualtributavel, valorfaturado(quantidade, preco)), decimais);
}

db::Money valorcomdesconto(double quantidade, db::Money preco, double descontoglobal, int decimais) {
  return noformato(menos(valorfaturado(quantidade, preco), descontoglobal), decimais);
}

db::Money parcelatributavel(db::Money valor, double percentualtributavel, int decimais) {
  return noformato(porcento(percentualtributavel, exato(valor)), decimais);
}

db::Money icmsdabase(double aliquota, db::Money base, int decimais) {
  return noformato(porcento(aliquota, exato(base)), decimais);
}

db::Money baseicmsst(double quantidade, db::Money preco, double fatoricmsst, int decimais) {
  const Exato p = exato(preco);
  return noformato((porcento(fatoricmsst, p) + p) * exato(quantidade), decimais);
}

db::Money icmsstdabase(double aliquota, db::Money base, double quantidade, db::Money preco, double creditoicms) {
  return pleno(porcento(aliquota, exato(base)) - porcento(creditoicms, valordalinha(quantidade, preco)));
}

db::Money baseipi(double quantidade, db::Money preco, int decimais) {
  return noformato(valordalinha(quantidade, preco), decimais);
}

db::Money ipidabase(double aliquota, db::Money base) { return porcentoemcentavos(aliquota, base); }

db::Money baseipipleno(double quantidade, db::Money preco) { return pleno(valordalinha(quantidade, preco)); }

db::Money ipidabasepleno(double aliquota, db::Money base) { return pleno(porcento(aliquota, exato(base))); }

db::Money valoremcentavos(double quantidade, db::Money preco) { return emcentavos(valordalinha(quantidade, preco)); }

db::Money porcentoemcentavos(double percentual, db::Money valor) { return emcentavos(porcento(percentual, exato(valor))); }

db::Money porcentodalinha(double percentual, double quantidade, db::Money preco) {
  return emcentavos(porcento(percentual, valordalinha(quantidade, preco)));
}

db::Money basedoitem(double quantidade, db::Money preco, double descontoglobal, double percentualtributavel) {
  const Exato valor = valordalinha(quantidade, preco);
  if (descontoglobal > 0) return porcentoemcentavos(percentualtributavel, emcentavos(menos(valor, descontoglobal)));
  return emcentavos(porcento(percentualtributavel, valor));
}

ValoresItem calculaitem(const EntradaItem& e, const AliquotasNota& a) {
  const int d = a.decimais;
  ValoresItem v;
  if (e.complementar) {
    v.original = e.original;
    v.unitario = e.preco;
    v.total = noformato(exato(e.preco), d);
    return v;
  }
  v.original = e.original > db::Money() ? e.original : e.preco;
  v.unitario = descontado(v.original, e.desconto, d);
  if (!e.material) {
    if (e.descontoglobal > 0) v.unitario = descontado(v.unitario, e.descontoglobal, d);
    v.total = totaldalinha(e.quantidade, v.unitario, db::Money(), d);
    v.impostoncm = impostoaproximado(e.quantidade, v.unitario, e.impostoncm);
    return v;
  }
  if (e.impostoncm > 0) v.impostoncm = impostoaproximado(e.quantidade, v.unitario, e.impostoncm);
  if (e.aliquotaipi > 0) {
    const db::Money base = baseipi(e.quantidade, v.unitario, d);
    v.ipi = BaseValor{base, ipidabase(e.aliquotaipi, base)};
  }
  v.icms = BaseValor{};
  if (e.aliquotaicms > 0) {
    const db::Money base =
        e.descontoglobal > 0
            ? parcelatributavel(valorcomdesconto(e.quantidade, v.unitario, e.descontoglobal, d), a.percentualtributavel, d)
            : baseicms(e.quantidade, v.unitario, a.percentualtributavel, d);
    v.icms = BaseValor{base, icmsdabase(e.aliquotaicms, base, d)};
  }
  if (e.substituicao.value_or(false)) {
    v.aliquotast = a.aliquotaicmsst;
    if (a.aliquotaicmsst > 0) {
      const db::Money base = baseicmsst(e.quantidade, v.unitario, a.fatoricmsst, d);
      v.icmsst = BaseValor{base, icmsstdabase(a.aliquotaicmsst, base, e.quantidade, v.unitario, a.creditoicms)};
    }
  }
  v.total = totaldalinha(e.quantidade, v.unitario, v.ipi ? v.ipi->valor : e.valoripi, d);
  return v;
}

}  // namespace fiscal
