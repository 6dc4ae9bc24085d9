// Texts of what only the web page has; everything the window also shows
// comes from the core's text table (cx7.texts).
export const WEB_TEXTS = {
  de: {
    check: 'Schalter prüfen',
    checkTitle: 'Schalter eines eingebauten Geräts',
    checkHint: 'Tippen Sie jeden Schalter in die Stellung, die Sie am Gerät sehen.',
    checkCode: 'Schaltercode',
    allOff: 'Alle OFF',
    separator: 'Dezimaltrennzeichen',
    cancel: 'Abbrechen',
    loading: 'Wird geladen …',
    loadFailed: 'Die Berechnung konnte nicht geladen werden. Bitte laden Sie die Seite neu.',
    picture: 'Schalterbild: rote Hälfte = Stellung des Schalters',
    checkPicture: 'Schalterbild des Geräts: Tippen stellt einen Schalter um',
    switchList: 'Schalterstellung',
  },
  en: {
    check: 'Check switches',
    checkTitle: 'Switches of an installed unit',
    checkHint: 'Tap each switch into the position you see on the unit.',
    checkCode: 'Switch code',
    allOff: 'All OFF',
    separator: 'Decimal separator',
    cancel: 'Cancel',
    loading: 'Loading …',
    loadFailed: 'The calculation could not be loaded. Please reload the page.',
    picture: 'Switch picture: the red half is the switch position',
    checkPicture: 'Switch picture of the unit: a tap turns a switch',
    switchList: 'Switch setting',
  },
};
