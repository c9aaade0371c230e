// JavaScript the browser build links in (emcc --js-library).
mergeInto(LibraryManager.library, {
  // SDL's browser audio calls these from its inline JavaScript, where the linker cannot see them.
  nogAudioHelpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  nogAudioHelpers: function() {},
});
