// The calculation core as an ES module, for the page and for Node:
//   const cx7 = await createCx7();
//   cx7.calculate({inMin: '4', inMax: '20', inUnit: 'mA', outMin: '0', outMax: '10', outUnit: 'V',
//                  lang: 'en', bandwidth: '10kHz', decimalSeparator: '.'})
// gives the object that `cx7 --batch` writes for the same request (without
// its "line"), with the chosen pair; calculate(request, {matrix: true}) the
// whole object of `cx7 --json`, with the 96 pairs and every candidate.
// cx7.decode('111100000010011110') gives that of `cx7 --decode --json`.
import createCx7Core from './cx7-core.mjs';

const FIELD_COUNT = 9;

// A field as text: entries may be numbers, units and settings not; a
// missing entry is empty, a missing setting takes its default.
function fieldText(value, name, {number = false, fallback = ''} = {}) {
  if (value === undefined || value === null) return fallback;
  if (typeof value === 'string') return value;
  if (number && typeof value === 'number') return String(value);
  throw new TypeError(`calculate: ${name} must be a string`);
}

// The nine fields in the order the core reads them. Named reads: a loop over
// field names costs more than the calculation itself.
function requestTexts(r) {
  return [
    fieldText(r.inMin, 'inMin', {number: true}), fieldText(r.inMax, 'inMax', {number: true}),
    fieldText(r.inUnit, 'inUnit'),
    fieldText(r.outMin, 'outMin', {number: true}), fieldText(r.outMax, 'outMax', {number: true}),
    fieldText(r.outUnit, 'outUnit'),
    fieldText(r.lang, 'lang', {fallback: 'en'}), fieldText(r.bandwidth, 'bandwidth', {fallback: '10kHz'}),
    fieldText(r.decimalSeparator, 'decimalSeparator', {fallback: '.'}),
  ];
}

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
  const sizes = core._malloc(4 * FIELD_COUNT);

  // A text as UTF-8 at `at`; the bytes written. Entries are mostly ASCII,
  // which a plain loop writes faster than a TextEncoder call.
  function writeUtf8(text, heap, at) {
    for (let i = 0; i < text.length; ++i) {
      const unit = text.charCodeAt(i);
      if (unit >= 0x80) return encoder.encodeInto(text, heap.subarray(at, at + 3 * text.length)).written;
      heap[at + i] = unit;
    }
    return text.length;
  }

  // Copies the texts into the core's scratch buffer, one after the other,
  // with their byte lengths in `sizes`; the length of the first is returned.
  function pass(texts) {
    let room = 0;
    for (const t of texts) room += 3 * t.length;  // UTF-8 takes at most 3 bytes per UTF-16 unit
    let at = core._cx7_scratch(room);
    const heap = core.HEAPU8;  // after the call: the memory may have grown
    const lengths = core.HEAPU32;
    texts.forEach((t, i) => {
      const n = writeUtf8(t, heap, at);
      lengths[(sizes >> 2) + i] = n;
      at += n;
    });
    return lengths[sizes >> 2];
  }

  function answer(pointer, what) {
    const start = pointer || core._cx7_refusal();
    const text = decoder.decode(core.HEAPU8.subarray(start, start + core._cx7_answer_size()));
    if (!pointer) throw new TypeError(`${what}: ${text}`);
    return text;
  }

  const api = {
    // The exact text of the answer, without a final line feed.
    calculateJson(request, {matrix = false} = {}) {
      pass(requestTexts(request));
      return answer(core._cx7_calculate(sizes, matrix ? 1 : 0), 'calculate');
    },
    calculate(request, options) {
      return JSON.parse(api.calculateJson(request, options));
    },
    decodeJson(switches) {
      return answer(core._cx7_decode(pass([String(switches)])), 'decode');
    },
    decode(switches) {
      return JSON.parse(api.decodeJson(switches));
    },
    // The settings of a switch code in words, as `cx7 --decode` prints them
    // below its switch blocks.
    decodeText(switches, lang = 'en') {
      return answer(core._cx7_decode_text(pass([String(switches)]), lang === 'de' ? 1 : 0), 'decodeText');
    },
    // The fixed texts of the window and the report in one language.
    texts(lang = 'en') {
      return JSON.parse(answer(core._cx7_texts(lang === 'de' ? 1 : 0), 'texts'));
    },
  };
  return api;
}
