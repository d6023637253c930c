// The node runner's environment is the host's: $XDG_DATA_HOME and $HOME lead to the
// same leaderboard folder as for the native runner.
Module["preRun"] = [function () { Object.assign(ENV, process.env); }];
