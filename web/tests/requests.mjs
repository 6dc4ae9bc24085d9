// Requests as the agreement test and the benchmark send them, from a small
// repeatable generator: the same start gives the same requests, so that a
// failure can be run again and a figure measured on the same list.
export function generator(start) {
  let s = start >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (list) => list[Math.floor(next() * list.length)];
  return {next, pick};
}

// requests(start).next() gives one request after the other; plant() only
// requests as they occur at a plant (most find a setting).
export function requests(start) {
  const {next, pick} = generator(start);

  // Values a technician types, with the given decimal separator, and some
  // that fail in every way the entry check knows.
  const COMMON = ['0', '4', '20', '10', '-10', '5', '1', '2', '100', '60', '80', '0.5', '12.5', '-5', '0.1', '200',
                  '1000', '0.004', '0.02', '3.3', '-0.5', '50', '25', '500', '0.25'];
  const ODD = ['', ' ', 'abc', '1e', '--1', '+', '.', ',', '1.2.3', '1e400', '1e-400', '1e-310', '2E3', '1e2', '12 V',
               ' 7', '7 ', '0x10', '∞', 'NaN', 'inf', '１２', '1,2,3', '-', '1e+2', '99999999', '-99999999', '0.0000001',
               '123456789012', '3,', ',5', '.5', '-,5', '5e-3', '\t4', '4\u00a0', 'ä', '1;2', '"1"', '12\\'];

  function decimal(separator) {
    const digits = Math.floor(next() * 6);
    const scale = 10 ** Math.floor(next() * 4);
    const value = (next() * 2 - 0.4) * 10 ** Math.floor(next() * 5 - 2);
    const text = (Math.round(value * scale) / scale).toFixed(Math.min(digits, 6));
    return separator === ',' ? text.replace('.', ',') : text;
  }

  function entry(separator) {
    const r = next();
    if (r < 0.45) return separator === ',' ? pick(COMMON).replace('.', ',') : pick(COMMON);
    if (r < 0.55) return pick(COMMON);  // a point where a comma is expected, and the reverse
    if (r < 0.8) return decimal(separator);
    return pick(ODD);
  }

  // Spans as they occur at a plant, in either direction (reversed polarity),
  // now and then stretched: most of these find a setting.
  const SPANS = {
    mA: [[0, 20], [4, 20], [0, 10], [-20, 20], [0, 1], [0.5, 2.5], [0, 100], [-5, 5]],
    mV: [[0, 60], [20, 80], [0, 100], [-50, 50], [0, 20], [10, 30], [0, 500], [-200, 200]],
    V: [[0, 10], [1, 5], [-10, 10], [0, 100], [0, 200], [2, 10], [0, 1], [-0.5, 0.5]],
  };
  const OUT_SPANS = {mA: [[0, 20], [4, 20], [0, 10], [0, 5]], V: [[0, 10], [0, 5], [-10, 10], [2, 10], [1, 5]]};

  function spanTexts(spans, separator) {
    let [low, high] = pick(spans);
    if (next() < 0.3) {
      const factor = pick([0.5, 0.9, 1.1, 1.5, 2, 3, 0.333]);
      [low, high] = [low * factor, high * factor];
    }
    if (next() < 0.25) [low, high] = [high, low];
    const text = (v) => {
      const t = String(Math.round(v * 1000) / 1000);
      return separator === ',' ? t.replace('.', ',') : t;
    };
    return [text(low), text(high)];
  }

  function plantRequest(decimalSeparator) {
    const inUnit = pick(['mA', 'mV', 'V']);
    const outUnit = pick(['mA', 'V']);
    const [inMin, inMax] = spanTexts(SPANS[inUnit], decimalSeparator);
    const [outMin, outMax] = spanTexts(OUT_SPANS[outUnit], decimalSeparator);
    return {inMin, inMax, inUnit, outMin, outMax, outUnit};
  }

  function request() {
    const decimalSeparator = pick(['.', ',']);
    const settings = {lang: pick(['de', 'en']), bandwidth: pick(['10Hz', '10kHz']), decimalSeparator};
    if (next() < 0.45) return {...plantRequest(decimalSeparator), ...settings};
    return {
      inMin: entry(decimalSeparator), inMax: entry(decimalSeparator), inUnit: pick(['mA', 'mV', 'V', 'ma', 'MV']),
      outMin: entry(decimalSeparator), outMax: entry(decimalSeparator), outUnit: pick(['mA', 'V', 'v']),
      ...settings,
    };
  }

  return {next: request, plant: () => ({...plantRequest('.'), lang: 'en', bandwidth: '10kHz', decimalSeparator: '.'}),
          random: next};
}
