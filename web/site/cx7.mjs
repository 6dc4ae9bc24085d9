// The calculation core as an ES module, for the page and for Node:
//   const cx7 = await createCx7();
//   cx7.calculate({inMin: '4', inMax: '20', inUnit: 'mA', outMin: '0', outMax: '10', outUnit: 'V',
//                  lang: 'en', bandwidth: '10kHz', decimalSeparator: '.'})
// gives the object that `cx7 --json` prints for the same request, and
// cx7.decode('111100000010011110') that of `cx7 --decode --json`.
import createCx7Core from './cx7-core.mjs';

const REQUEST_FIELDS = ['inMin', 'inMax', 'inUnit', 'outMin', 'outMax', 'outUnit', 'lang', 'bandwidth',
                        'decimalSeparator'];
const DEFAULTS = {lang: 'en', bandwidth: '10kHz', decimalSeparator: '.'};

// Under Node the module's bytes are read from the file next to this one;
// browsers fetch them.
async function nodeOptions(moduleOptions) {
  const isNode = typeof process === 'object' && typeof process.versions?.node === 'string';
  if (!isNode || moduleOptions.wasmBinary) return moduleOptions;
  const {readFile} = await import('node:fs/promises');
  return {...moduleOptions, wasmBinary: await readFile(new URL('./cx7-core.wasm', import.meta.url))};
}

export default async function createCx7(moduleOptions = {}) {
  const core = await createCx7Core(await nodeOptions(moduleOptions));
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const sizes = core._malloc(4 * REQUEST_FIELDS.length);

  // Copies the texts into the core's scratch buffer; their byte lengths go
  // to `sizes` when given.
  function pass(texts) {
    const bytes = texts.map((t) => encoder.encode(t));
    const total = bytes.reduce((n, b) => n + b.length, 0);
    let at = core._cx7_scratch(total);
    bytes.forEach((b, i) => {
      core.HEAPU8.set(b, at);
      at += b.length;
      core.HEAPU32[(sizes >> 2) + i] = b.length;
    });
    return bytes;
  }

  function answer(pointer, what) {
    const text = decoder.decode(core.HEAPU8.subarray(pointer || core._cx7_refusal(),
                                                     (pointer || core._cx7_refusal()) + core._cx7_answer_size()));
    if (!pointer) throw new TypeError(`${what}: ${text}`);
    return text;
  }

  function text(value, name) {
    if (typeof value === 'string') return value;
    if (typeof value === 'number' && name !== 'inUnit' && name !== 'outUnit') return String(value);
    throw new TypeError(`calculate: ${name} must be a string`);
  }

  const api = {
    // The exact text that `cx7 --json` prints, without its final line feed.
    calculateJson(request) {
      const r = {...DEFAULTS, ...request};
      pass(REQUEST_FIELDS.map((name) => text(r[name] ?? '', name)));
      return answer(core._cx7_calculate(sizes), 'calculate');
    },
    calculate(request) {
      return JSON.parse(api.calculateJson(request));
    },
    decodeJson(switches) {
      const [code] = pass([String(switches)]);
      return answer(core._cx7_decode(code.length), 'decode');
    },
    decode(switches) {
      return JSON.parse(api.decodeJson(switches));
    },
    // The settings of a switch code in words, as `cx7 --decode` prints them
    // below its switch blocks.
    decodeText(switches, lang = 'en') {
      const [code] = pass([String(switches)]);
      return answer(core._cx7_decode_text(code.length, lang === 'de' ? 1 : 0), 'decodeText');
    },
    // The fixed texts of the window and the report in one language.
    texts(lang = 'en') {
      return JSON.parse(answer(core._cx7_texts(lang === 'de' ? 1 : 0), 'texts'));
    },
  };
  return api;
}
