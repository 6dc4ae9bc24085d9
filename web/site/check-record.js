// The check record dialog: the check points of the shown result, the
// readings as found and as left typed into its table, the tolerance, the
// traceability fields and the verdicts, rebuilt by the core on every
// keystroke (cx7.check, the same record as the window's dialog and
// cx7 --check). The page keeps what was typed (CheckTyped) and stores it.
import {localMoment} from './cx7.mjs';
import {WEB_TEXTS} from './web-texts.js';

const $ = (id) => document.getElementById(id);

// Rising 0 … 100 %, then the falling points 75 … 0 %.
export const POINTS = [0, 25, 50, 75, 100, 75, 50, 25, 0];
const RISING = 5;
const KINDS = ['found', 'left'];
// The traceability fields: input id, CheckTyped member, core text of the caption.
const FIELDS = [
  ['CheckTag', 'tag', 'TxtRecordTag'],
  ['CheckTechnician', 'technician', 'TxtRecordTechnician'],
  ['CheckReferenceModel', 'referenceModel', 'TxtRecordReferenceModel'],
  ['CheckReferenceSerial', 'referenceSerial', 'TxtRecordReferenceSerial'],
  ['CheckReferenceDue', 'referenceDue', 'TxtRecordReferenceDue'],
];

// What the technician typed, as the page keeps it between showings and
// visits; `request` names the check points the readings were taken for.
export function emptyTyped() {
  return {request: null, tolerance: '0.2', falling: false, found: Array(9).fill(''), left: Array(9).fill(''),
          tag: '', technician: '', referenceModel: '', referenceSerial: '', referenceDue: ''};
}

// A stored CheckTyped, every member checked; anything unusable is the default.
export function typedFrom(stored) {
  const typed = emptyTyped();
  if (!stored || typeof stored !== 'object') return typed;
  const text = (value, max) => (typeof value === 'string' ? value.slice(0, max) : undefined);
  typed.tolerance = text(stored.tolerance, 8) ?? typed.tolerance;
  typed.falling = stored.falling === true;
  for (const kind of KINDS) {
    if (Array.isArray(stored[kind])) typed[kind] = typed[kind].map((_, p) => text(stored[kind][p], 16) ?? '');
  }
  for (const [, member] of FIELDS) typed[member] = text(stored[member], member === 'referenceDue' ? 10 : 48) ?? '';
  if (stored.request && typeof stored.request === 'object') typed.request = checkPointsOf(stored.request);
  return typed;
}

// What decides the check points: the entries as typed and their units (not
// the language or the bandwidth).
export function checkPointsOf(r) {
  const keys = ['inMin', 'inMax', 'inUnit', 'outMin', 'outMax', 'outUnit', 'decimalSeparator'];
  return Object.fromEntries(keys.map((key) => [key, String(r[key] ?? '')]));
}

export function sameCheckPoints(a, b) {
  return JSON.stringify(checkPointsOf(a)) === JSON.stringify(checkPointsOf(b));
}

export function hasReadings(typed) {
  return KINDS.some((kind) => typed[kind].some((reading) => reading !== ''));
}

export function clearReadings(typed) {
  for (const kind of KINDS) typed[kind].fill('');
}

// "Input: 4 … 20 mA    Output: 0 … 10 V", as the dialog's heading.
export function rangesText(request, texts) {
  return `${texts.TxtInput}: ${request.inMin} … ${request.inMax} ${request.inUnit}    ` +
         `${texts.TxtOutput}: ${request.outMin} … ${request.outMax} ${request.outUnit}`;
}

function cell(className) {
  const td = document.createElement('td');
  td.className = className;
  return td;
}

export class CheckRecordDialog {
  // cx7: the core; onTyped(typed): called after every change, to store it.
  constructor(cx7, onTyped) {
    this.cx7 = cx7;
    this.onTyped = onTyped;
    this.dialog = $('CheckRecordBox');
    this.inputs = {found: [], left: []};
    this.rows = POINTS.map((percent, p) => this.createRow(percent, p));
    $('CheckRows').append(...this.rows.map((row) => row.tr));
    this.wire();
  }

  createRow(percent, p) {
    const tr = document.createElement('tr');
    tr.dataset.row = String(p);
    const point = document.createElement('th');
    point.scope = 'row';
    point.className = 'c-point';
    const row = {tr, point, apply: cell('c-apply'), expect: cell('c-expect'), cells: {}, errors: {}};
    tr.append(point, row.apply, row.expect);
    for (const kind of KINDS) {
      const td = cell(`c-${kind}`);
      const input = document.createElement('input');
      input.dataset.point = String(percent);
      input.dataset.kind = kind;
      input.dataset.direction = p < RISING ? 'rising' : 'falling';
      input.maxLength = 16;
      input.inputMode = 'decimal';
      input.enterKeyHint = 'next';
      input.autocomplete = 'off';
      input.spellcheck = false;
      td.append(input);
      tr.append(td);
      row.cells[kind] = td;
      this.inputs[kind].push(input);
    }
    for (const kind of KINDS) {
      row.errors[kind] = cell(`c-error-${kind}`);
      tr.append(row.errors[kind]);
    }
    return row;
  }

  wire() {
    this.dialog.addEventListener('input', () => this.changed());
    $('CheckFalling').addEventListener('change', () => this.changed());
    this.dialog.addEventListener('keydown', (e) => this.keyDown(e));
    this.dialog.addEventListener('beforeinput', (e) => this.warnIfFull(e));
    this.dialog.addEventListener('close', () => $('CheckFieldFull').replaceChildren());
    $('CheckRecordAdd').addEventListener('click', () => {
      if (!this.project) return;
      this.dialog.close('add');
      this.project.add(this.typed);
    });
  }

  // The shown readings in their order: down as found, then down as left.
  readingOrder() {
    const shown = this.typed.falling ? POINTS.length : RISING;
    return KINDS.flatMap((kind) => this.inputs[kind].slice(0, shown));
  }

  // Tab and Enter go from reading to reading down each column; past the
  // last one, to Tolerance as the document's order has it.
  keyDown(e) {
    const input = e.target;
    if (!(input instanceof HTMLInputElement) || !input.dataset.kind) return;
    const tab = e.key === 'Tab' && !e.altKey && !e.ctrlKey && !e.metaKey;
    if (!tab && e.key !== 'Enter') return;
    const order = this.readingOrder();
    const next = order[order.indexOf(input) + (tab && e.shiftKey ? -1 : 1)];
    if (next) {
      e.preventDefault();
      next.focus();
      next.select();
    } else if (e.key === 'Enter') {
      e.preventDefault();  // no submitting from a reading
      $('CheckTolerance').focus();
      $('CheckTolerance').select();
    }
  }

  // A key that a full field cannot take says why, instead of being lost
  // without a word.
  warnIfFull(e) {
    const input = e.target;
    if (!(input instanceof HTMLInputElement) || input.maxLength < 0 || typeof e.data !== 'string') return;
    const selected = (input.selectionEnd ?? 0) - (input.selectionStart ?? 0);
    const full = input.value.length - selected + e.data.length > input.maxLength;
    $('CheckFieldFull').textContent = full ? WEB_TEXTS[this.lang].fieldFull.replace('%1', input.maxLength) : '';
  }

  // Opens the dialog for the request's result with what was typed before.
  // For a project's tag, `project` keeps what is typed (onTyped) and adds
  // the record (add); the tag is the project's.
  open(request, typed, lang, project = null) {
    this.project = project;
    $('CheckRecordAdd').hidden = !project;
    $('CheckTag').readOnly = Boolean(project);
    this.request = request;
    this.typed = typed;
    this.lang = lang;
    this.applyLanguage();
    this.showTyped();
    this.rebuild();
    this.dialog.showModal();
    this.focusFirstEmptyReading();
  }

  // Never a filled reading: what is typed first must not replace what was
  // typed before.
  focusFirstEmptyReading() {
    const empty = this.readingOrder().find((input) => input.value === '');
    (empty ?? $('CheckRecordOk')).focus();
  }

  applyLanguage() {
    const t = this.cx7.recordTexts(this.lang);
    const w = WEB_TEXTS[this.lang];
    this.texts = t;
    const set = (id, text) => {
      $(id).textContent = text;
    };
    set('CheckRecordTitle', t.TxtRecordTitle);
    set('CheckRanges', rangesText(this.request, t));
    const columns = ['TxtRecordPoint', 'TxtRecordApply', 'TxtRecordExpect', 'TxtRecordAsFound', 'TxtRecordAsLeft',
                     'TxtRecordErrorFound', 'TxtRecordErrorLeft'];
    document.querySelectorAll('#CheckTable thead th').forEach((th, i) => {
      th.textContent = t[columns[i]];
    });
    set('LabelTolerance', `${t.TxtRecordTolerance}:`);
    set('LabelPercentOfSpan', t.TxtRecordPercentOfSpan);
    set('LabelFalling', t.TxtRecordFalling);
    set('TraceabilityTitle', `${t.TxtRecordTag}, ${t.TxtRecordTechnician}, ${t.TxtRecordReference}`);
    set('LabelReference', t.TxtRecordReference);
    for (const [id, , key] of FIELDS) set(`Label${id.slice('Check'.length)}`, `${t[key]}:`);
    set('VerdictTitle', t.TxtRecordVerdict);
    set('CheckRecordAdd', w.addRecord);
    $('CheckTolerance').setAttribute('aria-label', `${t.TxtRecordTolerance} (${t.TxtRecordPercentOfSpan})`);
    for (const id of ['CheckReferenceModel', 'CheckReferenceSerial', 'CheckReferenceDue']) {
      $(id).setAttribute('aria-label', `${t.TxtRecordReference}, ${$(`Label${id.slice(5)}`).textContent.slice(0, -1)}`);
    }
    // A reading says its column and point.
    POINTS.forEach((percent, p) => {
      const point = `${percent} %${p >= RISING ? ` ${w.falling}` : ''}`;
      this.inputs.found[p].setAttribute('aria-label', `${t.TxtRecordAsFound}, ${point}`);
      this.inputs.left[p].setAttribute('aria-label', `${t.TxtRecordAsLeft}, ${point}`);
      // a phone shows the column's name above each reading
      this.rows[p].cells.found.dataset.label = t.TxtRecordAsFound;
      this.rows[p].cells.left.dataset.label = t.TxtRecordAsLeft;
    });
  }

  showTyped() {
    const typed = this.typed;
    for (const kind of KINDS) this.inputs[kind].forEach((input, p) => { input.value = typed[kind][p]; });
    // A number typed with the other separator is shown with the current one.
    $('CheckTolerance').value = typed.tolerance.replace(/[.,]/, this.request.decimalSeparator);
    $('CheckFalling').checked = typed.falling;
    for (const [id, member] of FIELDS) $(id).value = typed[member];
  }

  changed() {
    const typed = this.typed;
    for (const kind of KINDS) this.inputs[kind].forEach((input, p) => { typed[kind][p] = input.value; });
    typed.tolerance = $('CheckTolerance').value;
    typed.falling = $('CheckFalling').checked;
    for (const [id, member] of FIELDS) typed[member] = $(id).value;
    typed.request = checkPointsOf(this.request);
    this.rebuild();
    (this.project?.onTyped ?? this.onTyped)(typed);
  }

  rebuild() {
    const record = this.cx7.check(this.request, this.typed, localMoment());
    if (!record) return;
    const view = this.cx7.checkView();
    this.record = record;
    this.showPoints(record, view);
    this.showVerdicts(record, view);
  }

  showPoints(record, view) {
    const w = WEB_TEXTS[this.lang];
    this.rows.forEach((row, p) => {
      const point = record.points[p];
      row.tr.hidden = !point;
      for (const kind of KINDS) this.inputs[kind][p].disabled = !point;
      if (!point) return;
      row.point.textContent = point.label;
      row.apply.textContent = point.applyText;
      row.expect.textContent = point.expectText;
      for (const kind of KINDS) {
        const state = point[`${kind}State`];
        const input = this.inputs[kind][p];
        const unreadable = state === 'unreadable';
        input.toggleAttribute('aria-invalid', unreadable);
        input.title = unreadable ? this.texts.TxtRecordReadingUnreadable : '';
        const error = row.errors[kind];
        error.textContent = unreadable ? this.texts.TxtRecordUnreadable
                                       : view.rows[p][kind === 'found' ? 'errorFound' : 'errorLeft'];
        const pass = point[kind === 'found' ? 'passFound' : 'passLeft'];
        error.dataset.outcome = unreadable ? 'open' : pass === true ? 'pass' : pass === false ? 'fail' : '';
      }
      row.point.setAttribute('aria-label', p >= RISING ? `${point.percent} % ${w.falling}` : point.label);
    });
  }

  showVerdicts(record, view) {
    const refused = record.tolerance === null;
    $('CheckTolerance').toggleAttribute('aria-invalid', refused);
    $('CheckToleranceError').textContent = refused ? view.toleranceLine : '';
    $('CheckToleranceError').hidden = !refused;
    $('CheckReferenceDue').toggleAttribute('aria-invalid', view.dueRefused);
    $('CheckDueError').textContent = view.dueRefused ? this.texts.TxtRecordDateInvalid : '';
    $('CheckDueError').hidden = !view.dueRefused;

    const verdictLine = `${this.texts.TxtRecordVerdict}: ${record.verdictText}`;
    const lines = view.verdictLines.map((text) => {
      const line = document.createElement('p');
      line.textContent = text;
      if (text === verdictLine) {
        line.id = 'CheckVerdict';
        line.dataset.verdict = record.verdict;
      }
      return line;
    });
    for (const warning of record.warnings) {
      const line = document.createElement('p');
      line.className = 'record-warning';
      line.textContent = `${this.texts.TxtRecordWarning}: ${warning.text}`;
      lines.push(line);
    }
    $('CheckVerdictLines').replaceChildren(...lines);
    $('CheckDate').textContent = view.dateLine;
    $('CheckRecordAdd').disabled = !hasReadings(this.typed);
  }
}
