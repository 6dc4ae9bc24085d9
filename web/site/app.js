// The main page: entries, OK, the switch picture and the steps, as the
// window's main page has them; the reverse check of an installed unit's
// switches; printing the report. Every result comes from the core (cx7.mjs),
// the same calculation as the window and cx7.
import {CheckRecordDialog, checkPointsOf, clearReadings, hasReadings, rangesText, sameCheckPoints,
        typedFrom} from './check-record.js';
import createCx7, {localMoment} from './cx7.mjs';
import {addTapTargets, createSwitchBlocks, createSwitchPicture} from './picture.js';
import {keptInfo} from './project-kept.js';
import {fillReport, shortDate} from './report.js';
import {switchListGroups, switchText} from './switch-list.js';
import {WEB_TEXTS} from './web-texts.js';

const $ = (id) => document.getElementById(id);
const STORE_KEY = 'calvix-cx7';
// What was typed into the check record, kept apart from the settings.
const CHECK_KEY = 'calvix-cx7-check';
// Phones, tablets and narrow windows get the touch layout (style.css holds
// the same query): one column, large targets, the switch blocks enlarged.
const TOUCH = window.matchMedia('(max-width: 759px), (pointer: coarse)');
const REDUCED_MOTION = window.matchMedia('(prefers-reduced-motion: reduce)');
// The board alone, of the 740 × 230 switch picture, for the reverse check.
const CHECK_VIEW = '25 12 220 206';
const EDITS = ['EditEMin', 'EditEMax', 'EditAMin', 'EditAMax'];

// Menu captions mark their accelerator with '&'; a doubled one is a literal.
function caption(text) {
  return text.replace(/&&|&/g, (m) => (m === '&&' ? '&' : ''));
}

function loadStored(key = STORE_KEY) {
  try {
    const stored = JSON.parse(localStorage.getItem(key));
    return stored && typeof stored === 'object' ? stored : {};
  } catch {
    return {};  // unreadable or blocked storage: start with the defaults
  }
}

function save(key, value) {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // private mode or full storage: the page works, it just forgets
  }
}

function browserLanguage() {
  return (navigator.language || 'en').toLowerCase().startsWith('de') ? 'de' : 'en';
}

function browserSeparator() {
  const decimal = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
  return decimal?.value === ',' ? ',' : '.';
}

function oneOf(value, allowed, fallback) {
  return allowed.includes(value) ? value : fallback;
}

function checkedValue(name) {
  return document.querySelector(`input[name="${name}"]:checked`)?.value;
}

function check(name, value) {
  const input = document.querySelector(`input[name="${name}"][value="${CSS.escape(value)}"]`);
  if (input) input.checked = true;
}

async function loadGeometry() {
  const response = await fetch('switch-slots.json');
  if (!response.ok) throw new Error(`switch-slots.json: ${response.status}`);
  return response.json();
}

// After the page has loaded: the worker's copying of every file then does
// not compete with what the first paint needs.
function registerServiceWorker() {
  if (!('serviceWorker' in navigator)) return;
  const register = () => navigator.serviceWorker.register('sw.js')
    .catch((e) => console.warn('offline use unavailable:', e));
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, {once: true});
}

class Page {
  constructor(cx7, geometry) {
    this.cx7 = cx7;
    this.geometry = geometry;
    this.stored = loadStored();
    this.lang = oneOf(this.stored.lang, ['de', 'en'], browserLanguage());
    this.separator = oneOf(this.stored.separator, ['.', ','], browserSeparator());
    this.bandwidth = oneOf(this.stored.bandwidth, ['10Hz', '10kHz'], '10kHz');
    this.note = typeof this.stored.note === 'string' ? this.stored.note.slice(0, 48) : '';
    this.state = 'waiting';  // 'waiting', 'result' or 'range-error', as in the window
    // The core's result labels that the main page shows, each in the element
    // of its name.
    this.pageLabels = cx7.texts().resultLabels.filter((row) => row.role !== 'service' && $(row.name));
    this.labels = {};
    this.switches = null;
    this.result = null;
    this.checkTyped = typedFrom(loadStored(CHECK_KEY));
    this.checkRecord = new CheckRecordDialog(cx7, (typed) => save(CHECK_KEY, typed));
    this.view = 'main';
    this.checkCode = Array(geometry.slots.length).fill('0');

    this.picture = createSwitchPicture(geometry, {});
    $('ImageS').append(this.picture.svg);
    this.zoom = createSwitchBlocks(geometry);
    $('SwitchZoom').append(this.zoom.svg);
    this.printPicture = createSwitchPicture(geometry, {kind: 'print', attribute: 'data-print-switch'});
    $('ReportPicture').append(this.printPicture.svg);
    this.checkPicture = createSwitchPicture(geometry, {attribute: 'data-check-switch', viewBox: CHECK_VIEW,
                                                      role: 'group'});
    this.checkTargets = addTapTargets(this.checkPicture, geometry, (p) => this.toggleCheckSwitch(p));
    $('CheckPicture').append(this.checkPicture.svg);
    this.buildCheckButtons();
  }

  start() {
    this.restoreEntries();
    $('LanguageChoice').value = this.lang;
    $('SeparatorChoice').value = this.separator;
    $('BandwidthChoice').value = this.bandwidth;
    this.wire();
    this.applyLanguage();
    $('Loading').hidden = true;
    $('BitBtnWeiter').disabled = false;
    document.body.dataset.ready = '1';
    performance.mark('cx7-ready');
    // A project this browser kept (the tab was closed while it was open)
    // is offered at once.
    if (keptInfo()) this.showView('project');
  }

  restoreEntries() {
    const entries = this.stored.entries ?? {};
    EDITS.forEach((id) => {
      if (typeof entries[id] === 'string') $(id).value = entries[id].slice(0, 8);
    });
    check('inUnit', oneOf(entries.inUnit, ['mA', 'mV', 'V'], 'mA'));
    check('outUnit', oneOf(entries.outUnit, ['mA', 'V'], 'mA'));
  }

  store() {
    const entries = Object.fromEntries(EDITS.map((id) => [id, $(id).value]));
    entries.inUnit = checkedValue('inUnit');
    entries.outUnit = checkedValue('outUnit');
    save(STORE_KEY, {lang: this.lang, separator: this.separator, bandwidth: this.bandwidth, note: this.note, entries});
  }

  wire() {
    $('Entries').addEventListener('submit', (e) => {
      e.preventDefault();
      this.calculate();
    });
    for (const id of EDITS) $(id).addEventListener('input', () => this.entryChanged());
    for (const name of ['inUnit', 'outUnit']) {
      document.querySelectorAll(`input[name="${name}"]`).forEach((r) => r.addEventListener('change', () => this.entryChanged()));
    }
    $('LanguageChoice').addEventListener('change', (e) => {
      this.lang = e.target.value;
      this.applyLanguage();
      this.showCheck();
      this.store();
    });
    $('SeparatorChoice').addEventListener('change', (e) => {
      this.separator = e.target.value;
      this.resetResults();  // the step texts carry numbers in the old form
      this.store();
    });
    $('BandwidthChoice').addEventListener('change', (e) => {
      this.bandwidth = e.target.value;
      this.rowBandwidth = undefined;
      this.store();
      // Only S3-3 follows the bandwidth; a shown result is drawn anew.
      if (this.state === 'result') {
        this.state = 'waiting';
        this.calculate();
      }
    });
    $('MenuItemDrucken').addEventListener('click', () => this.askNoteAndPrint());
    $('MenuItemInhalt').addEventListener('click', () => $('InhaltBox').showModal());
    $('CheckRecordOpen').addEventListener('click', () => this.openCheckRecord());
    $('MenuCheck').addEventListener('click', () => this.showView(this.view === 'check' ? 'main' : 'check'));
    $('MenuTagList').addEventListener('click', () => this.showView(this.view === 'tags' ? 'main' : 'tags'));
    $('MenuProject').addEventListener('click', () => this.showView(this.view === 'project' ? 'main' : 'project'));
    $('TagListFile').addEventListener('change', (e) => {
      const [file] = e.target.files;
      if (file) this.openTagListFile(file);
      e.target.value = '';  // the same file chosen again is read again
    });
    $('ProjectFile').addEventListener('change', async (e) => {
      const [file] = e.target.files;
      e.target.value = '';  // the same file chosen again is read again
      if (!file) return;
      const view = await this.projectView();
      view.show(this.lang);
      await view.openFile(file, null);
    });
    $('CheckAllOff').addEventListener('click', () => {
      this.checkCode.fill('0');
      this.showCheck();
    });
    window.addEventListener('beforeprint', () => this.fillReport());
  }

  request() {
    return {
      inMin: $('EditEMin').value, inMax: $('EditEMax').value, inUnit: checkedValue('inUnit'),
      outMin: $('EditAMin').value, outMax: $('EditAMax').value, outUnit: checkedValue('outUnit'),
      lang: this.lang, bandwidth: this.rowBandwidth ?? this.bandwidth, decimalSeparator: this.separator,
    };
  }

  // OK: calculates only when the last result was cleared, as the window does.
  // An accepted request whose check points differ from those of typed
  // readings asks before the readings go; Cancel leaves the page waiting.
  async calculate() {
    if (this.state !== 'waiting' || this.asking) return;
    const request = this.request();
    const result = this.cx7.calculate(request);
    this.store();
    if (result.status === 'unreadable') {
      this.showMessage(result.error.caption, result.error.text);
      return;
    }
    if (!(await this.readingsMayGoTo(request))) return;
    this.state = result.status === 'out_of_range' ? 'range-error' : 'result';
    this.result = result.status === 'ok' ? {request, result} : null;
    this.showSwitches(result.switches);
    this.showLabels(result.labels);
    $('MenuItemDrucken').disabled = this.state !== 'result';
    $('CheckRecordOpen').disabled = !this.result;
    document.body.dataset.state = this.state;
    if (TOUCH.matches) this.bringResultIntoView();
  }

  // True when the typed readings may stay with this request's result: they
  // were taken for the same check points, there are none, or the
  // technician chose to discard them.
  async readingsMayGoTo(request) {
    const typed = this.checkTyped;
    if (!hasReadings(typed) || !typed.request || sameCheckPoints(typed.request, request)) {
      if (!hasReadings(typed)) typed.request = checkPointsOf(request);
      return true;
    }
    const w = WEB_TEXTS[this.lang];
    $('DiscardCaption').textContent = w.discardReadings;
    $('DiscardText').textContent = w.readingsTakenFor.replace('%1', rangesText(typed.request, this.texts));
    $('DiscardOk').textContent = w.discard;
    $('DiscardCancel').textContent = w.cancel;
    const dialog = $('DiscardBox');
    dialog.returnValue = '';
    this.asking = true;
    const answer = await new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue), {once: true});
      dialog.showModal();
      $('DiscardCancel').focus();
    });
    this.asking = false;
    if (answer !== 'discard') return false;  // Cancel or Esc: the readings stay, the page waits
    clearReadings(typed);
    typed.request = checkPointsOf(request);
    save(CHECK_KEY, typed);
    return true;
  }

  openCheckRecord() {
    if (!this.result) return;
    this.checkRecord.open(this.result.request, this.checkTyped, this.lang);
  }

  // On a phone the result lies below the entries: it is scrolled into view,
  // and the focus goes to its heading, which also closes the on-screen
  // keyboard.
  bringResultIntoView() {
    const heading = $('LabelEinstellungen');
    heading.focus({preventScroll: true});
    $('Result').scrollIntoView({block: 'start', behavior: REDUCED_MOTION.matches ? 'auto' : 'smooth'});
  }

  // code: the 18 positions, or null for none.
  showSwitches(code) {
    this.switches = code;
    this.picture.show(code);
    this.zoom.show(code);
    const names = this.geometry.slots.map((slot) => slot.name);
    $('SwitchList').replaceChildren(...(code ? switchListGroups(names, code) : []));
    $('SwitchListBox').hidden = !code;
    $('SwitchZoom').hidden = !code;  // the desktop's picture shows the empty board, as the window does
  }

  entryChanged() {
    this.rowBandwidth = undefined;
    if (this.state !== 'waiting') this.resetResults();
    this.store();
  }

  resetResults() {
    this.state = 'waiting';
    this.result = null;
    this.showSwitches(null);
    this.showLabels({});
    $('MenuItemDrucken').disabled = true;
    $('CheckRecordOpen').disabled = true;
    document.body.dataset.state = this.state;
  }

  showLabels(labels) {
    this.labels = Object.fromEntries(this.pageLabels.map(({name}) => [name, labels[name] ?? '']));
    for (const {name} of this.pageLabels) $(name).textContent = this.labels[name].replace(/\r\n/g, '\n');
  }

  showMessage(captionText, text) {
    $('MessageCaption').textContent = captionText;
    $('MessageText').textContent = text;
    $('MessageBox').showModal();
  }

  applyLanguage() {
    const t = this.cx7.texts(this.lang);
    const w = WEB_TEXTS[this.lang];
    this.texts = t;
    document.documentElement.lang = this.lang;
    const set = (id, text) => {
      $(id).textContent = text;
    };
    set('Label1Vari', t.TxtForDevice);
    set('LabelEingang', t.TxtInput);
    set('LabelAusgang', t.TxtOutput);
    for (const id of ['LabelEMin', 'LabelAMin']) set(id, t.TxtStartValue);
    for (const id of ['LabelEMax', 'LabelAMax']) set(id, t.TxtEndValue);
    set('LabelGrenzfrequenz', t.TxtBandwidth);
    set('MenuItemDrucken', caption(t.TxtPrint));
    set('LabelSprache', caption(t.TxtLanguage));
    set('MenuItemInhalt', caption(t.TxtContents));
    set('LabelSeparator', w.separator);
    set('MenuCheck', w.check);
    set('CheckRecordOpen', caption(this.cx7.recordTexts(this.lang).TxtRecordMenu));
    set('MenuTagList', w.tagList);
    set('MenuProject', w.project);
    set('CheckTitle', w.checkTitle);
    set('CheckHint', w.checkHint);
    set('CheckCodeLabel', w.checkCode);
    set('CheckAllOff', w.allOff);
    set('SwitchListTitle', w.switchList);
    set('NoteCaption', t.TxtNoteCaption);
    set('NotePrompt', t.TxtNotePrompt.replace(/\r\n/g, '\n'));
    set('NoteCancel', w.cancel);
    set('ContentsCaption', t.TxtContentsCaption);
    set('ContentsText', t.TxtContentsText.replace(/\r\n/g, '\n'));
    this.picture.svg.setAttribute('aria-label', w.picture);
    this.checkPicture.svg.setAttribute('aria-label', w.checkPicture);
    this.resetResults();
  }

  askNoteAndPrint() {
    const dialog = $('AlphaCodeBox');
    $('NoteEdit').value = this.note;
    dialog.returnValue = '';
    dialog.addEventListener('close', () => {
      if (dialog.returnValue !== 'ok') return;  // Esc or Cancel keeps the old note
      this.note = $('NoteEdit').value;
      this.store();
      this.fillReport();
      window.print();
    }, {once: true});
    dialog.showModal();
  }

  fillReport() {
    const request = this.request();
    // One moment for both pages.
    const date = new Date();
    fillReport({
      date,
      check: this.checkForReport(date),
      texts: this.texts,
      note: this.note,
      entries: request,
      labels: this.labels,
      switches: this.switches,
      switchNames: this.geometry.slots.map((slot) => slot.name),
    });
  }

  // The record of the shown result as page 2 prints it, made at `date`;
  // null without a result or without readings for it.
  checkForReport(date) {
    const typed = this.checkTyped;
    if (!this.result || !hasReadings(typed) || !sameCheckPoints(typed.request ?? {}, this.result.request)) return null;
    const record = this.cx7.check(this.result.request, typed, localMoment(date));
    if (!record) return null;
    return {record, view: this.cx7.checkView(shortDate(date)), texts: this.cx7.recordTexts(this.lang)};
  }

  // One of the main page, the reverse check and the tag list.
  showView(view) {
    this.view = view;
    document.body.dataset.view = view;
    $('TabSheet1').hidden = view !== 'main';
    $('CheckView').hidden = view !== 'check';
    $('TagListView').hidden = view !== 'tags';
    $('ProjectView').hidden = view !== 'project';
    $('MenuCheck').setAttribute('aria-pressed', String(view === 'check'));
    $('MenuTagList').setAttribute('aria-pressed', String(view === 'tags'));
    $('MenuProject').setAttribute('aria-pressed', String(view === 'project'));
    this.showCheck();
    if (view === 'tags') this.openTagList();
    if (view === 'project') this.openProjectView();
  }

  // The project's code (and SQLite) is loaded when it is first needed.
  projectView() {
    this.projects ??= import('./project-view.js').then(({ProjectView}) => new ProjectView(this.cx7, {
      take: (tag, header) => this.takeProjectTag(tag, header),
      dialog: this.checkRecord,
    }));
    return this.projects;
  }

  async openProjectView() {
    (await this.projectView()).show(this.lang);
  }

  // A project's tag into the main page, its numbers written with the
  // page's separator (the project keeps its own).
  takeProjectTag(tag, header) {
    const number = (text) => (header.decimal_separator === this.separator ? text
      : text.replaceAll(header.decimal_separator, this.separator));
    return this.takeTagRow({tag: tag.tag, input: {
      inMin: number(tag.in_min), inMax: number(tag.in_max), inUnit: tag.in_unit, outMin: number(tag.out_min),
      outMax: number(tag.out_max), outUnit: tag.out_unit, bandwidth: tag.bandwidth || header.bandwidth}});
  }

  // The tag list's code is loaded when it is first needed.
  tagListView() {
    this.tagList ??= import('./tag-list.js').then(({TagListView}) => new TagListView(this.cx7, this.geometry, {
      take: (row) => this.takeTagRow(row),
      settings: () => this.tagListSettings(),
      startProject: (source) => this.startProject(source),
    }));
    return this.tagList;
  }

  tagListSettings() {
    return {lang: this.lang, bandwidth: '10kHz', decimalSeparator: this.separator};
  }

  // A new project of the tag list just read, shown in the project view.
  async startProject(source) {
    const view = await this.projectView();
    this.showView('project');
    await view.createFromList(this.tagListSettings(), source);
  }

  async openTagList() {
    (await this.tagListView()).show(this.lang);
  }

  // A file chosen before the view's code arrived is read once it has.
  async openTagListFile(file) {
    const view = await this.tagListView();
    view.show(this.lang);
    await view.open(file);
  }

  // A row of the tag list into the main page: its entries and units, then
  // OK. Its bandwidth holds for this result only; the chosen one stays.
  async takeTagRow(row) {
    const input = row.input;
    const values = {EditEMin: input.inMin, EditEMax: input.inMax, EditAMin: input.outMin, EditAMax: input.outMax};
    for (const [id, value] of Object.entries(values)) $(id).value = value;
    check('inUnit', input.inUnit);
    check('outUnit', input.outUnit);
    this.resetResults();
    this.rowBandwidth = input.bandwidth;
    this.showView('main');
    await this.calculate();
    if (this.result && !hasReadings(this.checkTyped)) {
      this.checkTyped.tag = row.tag;
      save(CHECK_KEY, this.checkTyped);
    }
  }

  buildCheckButtons() {
    const blocks = new Map();
    this.geometry.slots.forEach((slot, p) => {
      const [block, number] = slot.name.split('-');
      if (!blocks.has(block)) {
        const row = document.createElement('div');
        row.className = 'check-block';
        const name = document.createElement('span');
        name.className = 'check-block-name';
        name.textContent = block;
        row.append(name);
        blocks.set(block, row);
        $('CheckButtons').append(row);
      }
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = number;
      button.dataset.checkButton = slot.name;
      button.setAttribute('role', 'switch');
      button.setAttribute('aria-label', slot.name);
      button.addEventListener('click', () => this.toggleCheckSwitch(p));
      blocks.get(block).append(button);
    });
  }

  toggleCheckSwitch(p) {
    this.checkCode[p] = this.checkCode[p] === '1' ? '0' : '1';
    this.showCheck();
  }

  // Only while the check view is shown: what it shows costs calls of the core,
  // which the page's start need not wait for.
  showCheck() {
    if ($('CheckView').hidden) return;
    const code = this.checkCode.join('');
    this.checkPicture.show(code);
    // Buttons and the picture's targets are switches: a screen reader says
    // "S1-1, switch, on".
    const targets = [...document.querySelectorAll('[data-check-button]'), ...this.checkTargets];
    targets.forEach((target, i) => {
      const p = i % code.length;
      target.setAttribute('aria-checked', String(code[p] === '1'));
      target.setAttribute('title', switchText(this.geometry.slots[p].name, code[p]));
    });
    $('CheckCode').textContent = code;
    $('CheckResult').textContent = this.cx7.decodeText(code, this.lang).trim();
    $('CheckResult').dataset.status = this.cx7.decode(code).status;
  }
}

async function main() {
  $('Loading').textContent = WEB_TEXTS[browserLanguage()].loading;
  try {
    const [cx7, geometry] = await Promise.all([createCx7(), loadGeometry()]);
    const page = new Page(cx7, geometry);
    await new Promise((resolve) => setTimeout(resolve));  // two shorter tasks: the browser may paint between
    page.start();
  } catch (e) {
    console.error(e);
    $('Loading').textContent = WEB_TEXTS[browserLanguage()].loadFailed;
    return;
  }
  registerServiceWorker();
}

main();
