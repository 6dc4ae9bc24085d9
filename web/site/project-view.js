// The project view: a .cx7proj opened from disk (or the copy this browser
// kept), its tags with status and last verdict, a tag taken into the main
// page, a check record made for a tag in the page's check record dialog and
// appended to the file, each tag's records, and the file saved back.
import {checkPointsOf, emptyTyped, hasReadings} from './check-record.js';
import {localMoment} from './cx7.mjs';
import {keptInfo} from './project-kept.js';
import {ProjectFile, newId, projectMessage, writeWhole} from './project.js';
import {WEB_TEXTS} from './web-texts.js';

const $ = (id) => document.getElementById(id);
const KEEP_DELAY_MS = 250;
const TYPES = [{description: 'Calvix CX 7 project', accept: {'application/vnd.sqlite3': ['.cx7proj']}}];

function fill(text, values) {
  return text.replace(/%([A-Z1-9])/g, (all, key) => (key in values ? String(values[key]) : all));
}

function td(text, className) {
  const cell = document.createElement('td');
  cell.textContent = text;
  if (className) cell.className = className;
  return cell;
}

function button(text, label, onClick, className) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  if (label) b.setAttribute('aria-label', label);
  if (className) b.className = className;
  b.addEventListener('click', onClick);
  return b;
}

function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], {type: 'application/vnd.sqlite3'}));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// "1111000000 10011 110", as the desktop's tables group the switches.
function switchGroups(code) {
  return code ? `${code.slice(0, 10)} ${code.slice(10, 15)} ${code.slice(15)}` : '';
}

export class ProjectView {
  // take(tag): the tag's entries into the main page; dialog: the page's
  // check record dialog.
  constructor(cx7, {take, dialog}) {
    this.cx7 = cx7;
    this.take = take;
    this.dialog = dialog;
    this.project = null;
    this.historyTag = null;
    this.wire();
  }

  wire() {
    const input = $('ProjectFile');
    // Its change event is the page's (a file chosen before this code arrived
    // is opened once it has). Where the browser lets a page write back to a
    // file it opened, the browser's picker opens it, and Save goes there.
    if (window.showOpenFilePicker) {
      input.addEventListener('click', (e) => {
        e.preventDefault();
        this.pick();
      });
    }
    $('ProjectContinue').addEventListener('click', () => this.continueKept());
    $('ProjectSave').addEventListener('click', () => this.save());
    $('ProjectDownload').addEventListener('click', () => this.downloadCopy());
    $('ProjectClose').addEventListener('click', () => this.closeProject());
    // A tab going away keeps what was typed last at once.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden' && this.project) this.keepNow();
    });
  }

  show(lang) {
    this.lang = lang;
    this.applyLanguage();
    this.offerKept();
    if (this.project) this.render();
    if (!$('ProjectKept').hidden) $('ProjectContinue').focus();
    else if (!this.project) $('ProjectFile').focus();
  }

  applyLanguage() {
    const w = WEB_TEXTS[this.lang];
    const t = this.cx7.tagsTexts(this.lang);
    const p = this.cx7.projectTexts(this.lang);
    const r = this.cx7.recordTexts(this.lang);
    this.texts = {...t, ...p, ...r};
    $('ProjectTitle').textContent = this.project ? fill(w.projectHeading, {1: this.project.name}) : w.project;
    $('ProjectFileLabel').textContent = w.openProject;
    $('ProjectHint').textContent = w.projectHint;
    $('ProjectContinue').textContent = w.continueProject;
    $('ProjectSave').textContent = w.saveProject;
    $('ProjectDownload').textContent = w.downloadProject;
    $('ProjectClose').textContent = w.closeProject;
    const columns = [t.TxtColLine, t.TxtColTag, t.TxtColDescription, t.TxtColInput, t.TxtColOutput, t.TxtColSwitches,
                     t.TxtColStatus, p.TxtColLastVerdict, p.TxtColRecords];
    document.querySelectorAll('#ProjectTable thead th').forEach((th, i) => { th.textContent = columns[i]; });
    const history = [p.TxtColDate, p.TxtColTechnician, p.TxtColVerdict, p.TxtColWorstError, r.TxtRecordReference];
    document.querySelectorAll('#ProjectHistoryTable thead th').forEach((th, i) => { th.textContent = history[i]; });
  }

  offerKept() {
    const info = !this.project && keptInfo();
    $('ProjectKept').hidden = !info;
    if (info) {
      const at = new Intl.DateTimeFormat(this.lang, {dateStyle: 'short', timeStyle: 'short'}).format(new Date(info.at));
      $('ProjectKeptText').textContent = fill(WEB_TEXTS[this.lang].keptProject, {1: info.name, 2: at});
    }
  }

  async pick() {
    let handle;
    try {
      [handle] = await window.showOpenFilePicker({types: TYPES, excludeAcceptAllOption: false});
    } catch {
      return;  // cancelled
    }
    await this.openFile(await handle.getFile(), handle);
  }

  async openFile(file, handle) {
    if (!(await this.mayReplace())) return;
    let project;
    try {
      project = await ProjectFile.open(new Uint8Array(await file.arrayBuffer()), file.name);
    } catch (e) {
      this.refused(e);
      return;
    }
    project.handle = handle;
    await this.replaceWith(project);
  }

  // A new project of the tag list the page read last (its rows made by the
  // core as the desktop imports a list), kept in this browser at once and
  // saved where the technician chooses.
  async createFromList(settings, source) {
    if (!(await this.mayReplace())) return;
    const name = `${source.file.replace(/\.[^.]*$/, '') || 'project'}.cx7proj`;
    const w = WEB_TEXTS[this.lang];
    // A long list takes seconds: what is happening is painted first.
    $('ProjectHint').textContent = fill(w.startingProject, {1: source.file});
    $('ProjectView').setAttribute('aria-busy', 'true');
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    let project;
    try {
      project = await ProjectFile.create(this.cx7.projectNew(settings, source), name);
    } catch (e) {
      this.refused(e);
      return;
    } finally {
      $('ProjectHint').textContent = w.projectHint;
      $('ProjectView').removeAttribute('aria-busy');
    }
    await this.replaceWith(project);
    $('ProjectStatus').textContent = fill(WEB_TEXTS[this.lang].projectStarted, {1: name, N: this.tags.length});
  }

  async continueKept() {
    try {
      const project = await ProjectFile.reopenKept();
      if (project) {
        await this.replaceWith(project, false);
      } else {
        await ProjectFile.forgetKept();  // storage cleared meanwhile: nothing left to offer
        this.offerKept();
        $('ProjectFile').focus();
      }
    } catch (e) {
      this.refused(e);
    }
  }

  // Another project replaces the kept one: changes not saved are asked about
  // first, whether the project is shown or only kept.
  async mayReplace() {
    const unsaved = this.project ? this.project.changed : keptInfo()?.changed === true;
    return !unsaved || this.closeAnyway();
  }

  // The project shown from now on; the one shown before is closed (it is
  // kept until then, and its file is the technician's).
  async replaceWith(project, keepNow = true) {
    this.project?.close();
    this.project = project;
    this.historyTag = null;
    $('ProjectProblem').hidden = true;
    $('ProjectKept').hidden = true;
    $('ProjectBody').hidden = false;
    $('ProjectHistory').hidden = true;
    $('ProjectStatus').textContent = WEB_TEXTS[this.lang].projectKeptNote;
    this.applyLanguage();
    this.render();
    if (keepNow) await this.keepNow();
    $('ProjectTableWrap').focus();
  }

  refused(e) {
    $('ProjectProblem').textContent = projectMessage(e, this.lang);
    $('ProjectProblem').hidden = false;
  }

  render() {
    const w = WEB_TEXTS[this.lang];
    const t = this.texts;
    const header = this.project.header();
    const tags = this.project.tags();
    this.tags = tags;
    $('ProjectHeader').textContent = [header.plant, header.customer, header.order_number].filter(Boolean).join(' · ');
    $('ProjectRows').replaceChildren(...tags.map((tag) => {
      const tr = document.createElement('tr');
      tr.dataset.projectTag = tag.tag;
      tr.dataset.status = tag.status;
      tr.dataset.lastVerdict = tag.last_verdict ?? '';
      tr.dataset.records = String(tag.records);
      const settable = Boolean(tag.switch_code);
      const name = document.createElement('td');
      const take = button(tag.tag, w.take.replace('%1', tag.tag), () => this.take(tag, header), 'take');
      take.disabled = !settable;
      name.append(take);
      let status = t.status[tag.status] ?? tag.status;
      if (!settable && tag.message) status += `: ${tag.message}`;
      if (!tag.in_list) status += ` (${t.notInList})`;
      const statusCell = td(status, 'status');
      statusCell.title = status;
      const last = tag.last_verdict
        ? `${t.verdict[tag.last_verdict]}, ${tag.last_date} ${tag.last_time}${tag.last_worst_error ? `, ${tag.last_worst_error} %` : ''}`
        : '';
      const actions = td('', 'actions');
      actions.append(`${tag.records} `);
      const check = button(w.checkButton, `${w.checkButton} ${tag.tag}`, () => this.checkTag(tag));
      check.disabled = !settable;
      const history = button(w.historyButton, `${w.historyButton} ${tag.tag}`, () => this.showHistory(tag));
      actions.append(check, ' ', history);
      tr.append(td(String(tag.source_line), 'line'), name, td(tag.description), td(tag.input_text),
                td(tag.output_text), td(switchGroups(tag.switch_code), 'code'), statusCell, td(last), actions);
      return tr;
    }));
    const recorded = tags.filter((tag) => tag.records > 0).length;
    $('ProjectSummary').textContent = fill(w.projectSummary, {N: tags.length, M: recorded});
    if (this.historyTag) this.showHistory(tags.find((tag) => tag.id === this.historyTag) ?? null, false);
  }

  showHistory(tag, focus = true) {
    const box = $('ProjectHistory');
    box.hidden = !tag;
    this.historyTag = tag?.id ?? null;
    if (!tag) return;
    const w = WEB_TEXTS[this.lang];
    const t = this.texts;
    $('ProjectHistoryTitle').textContent = fill(w.history, {1: tag.tag});
    const records = this.project.records(tag.id);
    const rows = records.map((r) => {
      const tr = document.createElement('tr');
      tr.dataset.record = r.id;
      tr.dataset.verdict = r.verdict;
      const reference = [r.reference_model, r.reference_serial].filter(Boolean).join(' ');
      tr.append(td(`${r.recorded_date} ${r.recorded_time}`), td(r.technician), td(t.verdict[r.verdict] ?? r.verdict),
                td(r.worst_error), td(reference));
      return tr;
    });
    if (rows.length === 0) {
      const tr = document.createElement('tr');
      const cell = td(w.noRecords);
      cell.colSpan = 5;
      tr.append(cell);
      rows.push(tr);
    }
    $('ProjectHistoryRows').replaceChildren(...rows);
    if (focus) box.scrollIntoView({block: 'nearest'});
  }

  // The request the project's tag stands for, in the project's language
  // and separator; the bandwidth the tag's, else the project's.
  static requestOf(tag, header) {
    return {inMin: tag.in_min, inMax: tag.in_max, inUnit: tag.in_unit, outMin: tag.out_min, outMax: tag.out_max,
            outUnit: tag.out_unit, lang: header.language, bandwidth: tag.bandwidth || header.bandwidth,
            decimalSeparator: header.decimal_separator};
  }

  // The page's check record dialog for the tag: what was typed for it
  // before (open_record) comes back, each keystroke is kept in the file.
  checkTag(tag) {
    const header = this.project.header();
    const request = ProjectView.requestOf(tag, header);
    const typed = {...emptyTyped(), tolerance: header.default_tolerance, ...(this.project.openRecord(tag.id) ?? {}),
                   tag: tag.tag, request: checkPointsOf(request)};
    const project = this.project;
    this.dialog.open(request, typed, header.language, {
      onTyped: (changed) => {
        if (project !== this.project) return;
        project.saveOpenRecord(tag.id, changed, new Date().toISOString());
        this.keepSoon();
        this.render();
      },
      add: (changed) => this.addRecord(project, tag, changed),
    });
  }

  async addRecord(project, tag, typed) {
    if (project !== this.project || !hasReadings(typed)) return;
    const now = new Date();
    const header = project.header();
    let rows;
    try {
      rows = this.cx7.projectRecord(tag, header, typed,
                                    {id: newId(now.getTime()), utc: now.toISOString(), moment: localMoment(now)});
      project.addRecord(tag.id, rows);
    } catch (e) {
      this.refused(e);
      return;
    }
    this.render();
    this.showHistory(this.tags.find((t) => t.id === tag.id));
    $('ProjectStatus').textContent = fill(WEB_TEXTS[this.lang].recordAdded, {1: tag.tag});
    await this.keepNow();
  }

  keepSoon() {
    clearTimeout(this.keepTimer);
    this.keepTimer = setTimeout(() => this.keepNow(), KEEP_DELAY_MS);
  }

  async keepNow() {
    clearTimeout(this.keepTimer);
    const project = this.project;
    if (!project) return;
    this.keeping = (this.keeping ?? Promise.resolve()).then(() => project.keep()).catch((e) => {
      console.warn('the project could not be kept in this browser:', e);
    });
    await this.keeping;
  }

  // Back to the file it came from where that is allowed, else a download
  // under its name; a failure says why and leaves the file as it was.
  async save() {
    const w = WEB_TEXTS[this.lang];
    const project = this.project;
    try {
      const bytes = project.bytes();
      if (project.handle) {
        if ((await project.handle.requestPermission?.({mode: 'readwrite'})) === 'denied') throw new Error('denied');
        await writeWhole(project.handle, bytes);
        $('ProjectStatus').textContent = fill(w.projectSaved, {1: project.name});
      } else {
        download(bytes, project.name);
        $('ProjectStatus').textContent = fill(w.projectDownloaded, {1: project.name});
      }
      project.changed = false;
      await this.keepNow();
    } catch (e) {
      $('ProjectProblem').textContent = fill(w.projectNotSaved, {R: e.message});
      $('ProjectProblem').hidden = false;
    }
  }

  downloadCopy() {
    download(this.project.bytes(), this.project.name);
    $('ProjectStatus').textContent = fill(WEB_TEXTS[this.lang].projectDownloaded, {1: this.project.name});
  }

  // The page's own question (its buttons in the page's language).
  closeAnyway() {
    const w = WEB_TEXTS[this.lang];
    $('DiscardCaption').textContent = w.closeProject;
    $('DiscardText').textContent = w.closeWithUnsaved;
    $('DiscardOk').textContent = w.closeProject;
    $('DiscardCancel').textContent = w.cancel;
    const dialog = $('DiscardBox');
    dialog.returnValue = '';
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue === 'discard'), {once: true});
      dialog.showModal();
      $('DiscardCancel').focus();
    });
  }

  // Closing forgets the kept copy; unsaved changes are asked about first.
  async closeProject() {
    if (this.project.changed && !(await this.closeAnyway())) return;
    clearTimeout(this.keepTimer);
    await this.keeping;
    this.project.close();
    this.project = null;
    await ProjectFile.forgetKept();
    $('ProjectBody').hidden = true;
    this.applyLanguage();
    $('ProjectFile').focus();
  }
}
