// What the page remembers of the project it keeps in the browser's private
// storage: its name, whether it changed since it was saved, and when it was
// kept. Small, so that the page's start can offer it.
export const KEPT_KEY = 'calvix-cx7-project';

export function keptInfo() {
  try {
    const info = JSON.parse(localStorage.getItem(KEPT_KEY));
    return info && typeof info.name === 'string' && Number.isFinite(info.at) ? info : null;
  } catch {
    return null;
  }
}
