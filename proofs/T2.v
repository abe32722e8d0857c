From mathcomp Require Import all_ssreflect all_algebra.
From Delta3 Require Import Statement Value CandidateData StepsField StepsCellBathtub.
Import GRing.Theory Num.Theory.
Local Open Scope ring_scope.
Definition X (v : nat) : int := Statement.sign_at v.
Definition PXt : seq int := prefix_sums 0 [seq X v | v <- iota 0 548].
Definition PX (w : nat) : int := nth 0 PXt w.
Definition SP (w : nat) : int := if (w < 548)%N then PX w else - PX (w - 548).
Definition SS (w : nat) : int := if (w < 548)%N then X w else - X (w - 548).
Definition off (v h : nat) : int := - 2%:R * X v * (4%:R * SP (2 * v + h) + 4%:R * (PX (v./2 + 274) - PX v./2) + (2 * odd v + h)%N%:R * (X (v./2 + 274) - X v./2)).
Definition slo (v h : nat) : int := - 2%:R * X v * (4%:R * SS (2 * v + h) + X (v./2 + 274) - X v./2).
Definition row v := (v, nth (0,0) field_table v, (off v 0, slo v 0, off v 1, slo v 1)).
Definition ok v := let: (l, s) := nth (0,0) field_table v in ((0 <= s) && ((off v 0, slo v 0, off v 1, slo v 1) \in cell_shapes l s)).
Eval vm_compute in [seq row v | v <- [:: 0; 1; 2; 27; 28; 30; 100; 273; 274; 547]%N].
Eval vm_compute in [seq v <- iota 0 548 | ~~ ok v].
